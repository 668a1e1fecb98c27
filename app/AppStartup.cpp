#include "app/AppStartup.h"

#include "model/AppFiles.h"
#include "app/LastOps.h"
#include "app/PropertyManager.h"
#include "app/QPropertiesPanel.h"
#include "app/QWallOpWidget.h"
#include "model/HomeDocument.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "model/UiText.h"
#include "symbols/IExportManager.h"
#include "symbols/ISymbolManager.h"
#include "view/DeferredOps.h"
#include "view/Home2DView.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

void prepareProgramFolder(QApplication& app)
{
    QDir folder(appPath("/"));
    if (!folder.exists(QStringLiteral("appState")))
        folder.mkdir(QStringLiteral("appState"));
    app.setStyleSheet(QString::fromUtf8(readFile(appPath("/style.css"))));
    substituteDefaultFont();
}

void substituteDefaultFont()
{
    const QStringList installed = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (installed.isEmpty())
        return;
    QString family = installed.first();
    for (const char* preferred : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC"}) {
        if (installed.contains(QLatin1String(preferred))) {
            family = QLatin1String(preferred);
            break;
        }
    }
    QFont::insertSubstitution(UiText::defaultFont(), family);
}

namespace {

// A service someone registered before start-up (a test's stand-in) is kept, and no
// second one is made to be dropped.
template <typename Service, typename... Args>
void registerOnce(const char* name, Args&&... args)
{
    ServiceRegistry& registry = ServiceRegistry::instance();
    if (!registry.getService(name))
        registry.registerService(new Service(std::forward<Args>(args)...), name);
}

} // namespace

// Each service is created once and registered under its interface name, before the
// main window, whose constructor looks them up.
void registerServices()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerOnce<IViewService2D>("IViewService2D");
    registerOnce<PropertyManager>("IPropertyManager");
    registerOnce<ISymbolManager>("ISymbolManager", appPath(""));
    registerOnce<ICommandManager>("ICommandManager");
    registerOnce<I2DSceneManager>("I2DSceneManager");
    registerOnce<IObjectEditor>("IObjectEditor");
    registerOnce<IExportManager>("IExportManager");
    DeferredOps::install([](DeferredOps::Operation op) { postLastOp(std::move(op)); });
}

void startMainWindow()
{
    registerServices();
    // Stands in for the main window until it exists; lives as long as the program.
    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Kavudor"));
    window->resize(862, 678);
    auto* view = new Home2DView(window);
    window->setCentralWidget(view);
    window->addDockWidget(Qt::TopDockWidgetArea, new QWallOpWidget(window));
    auto* zoomLabel = new QLabel(window);
    window->statusBar()->addPermanentWidget(zoomLabel);
    view->zoomChanged = [zoomLabel](float zoom) {
        zoomLabel->setText(QString::asprintf("Zoom: %d%%", int(zoom * 100.0f + 0.5f)));
    };
    view->zoomChanged(view->zoom());
    // The floating properties panel is a tool window of the main window.
    auto* panel = new QPropertiesPanel();
    panel->setParent(window, Qt::Tool);
    window->show();
    // The document is made on the first tick, once the event loop runs.
    postLastOp([] { HomeDocument::newDocument(); });
}
