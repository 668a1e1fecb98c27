#include "app/AppStartup.h"

#include "model/AppFiles.h"
#include "app/Kavudor.h"
#include "app/LastOps.h"
#include "app/PropertyManager.h"
#include "app/QPropertiesPanel.h"
#include "app/QWallOpWidget.h"
#include "app/VersionCheck.h"
#include "model/HomeDocument.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "model/UiText.h"
#include "symbols/IExportManager.h"
#include "symbols/ISymbolManager.h"
#include "view/DeferredOps.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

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

// The seven services in the order the program registers them, each made once.
void createServices(const std::function<void(IService* service, const char* name)>& add)
{
    add(new IViewService2D(), "IViewService2D");
    add(new PropertyManager(), "IPropertyManager");
    add(new ISymbolManager(appPath("")), "ISymbolManager");
    add(new ICommandManager(), "ICommandManager");
    add(new I2DSceneManager(), "I2DSceneManager");
    add(new IObjectEditor(), "IObjectEditor");
    add(new IExportManager(), "IExportManager");
}

void installDeferredQueue()
{
    DeferredOps::install([](DeferredOps::Operation op) { postLastOp(std::move(op)); });
}

// Registered before the main window, whose constructor looks them up.
void registerServices()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    createServices([](IService* service, const char* name) {
        // A service registered before start-up (a test's stand-in) is kept.
        ServiceRegistry& registry = ServiceRegistry::instance();
        if (registry.getService(name))
            delete service;
        else
            registry.registerService(service, name);
    });
    installDeferredQueue();
}

void startMainWindow()
{
    registerServices();
    // Lives as long as the program.
    auto* window = new Kavudor();
    window->show();
    checkVersion(window);
}

int writeDefaultLayout()
{
    registerServices();
    Kavudor::setLayoutFilesRead(false);
    auto* window = new Kavudor();
    // Wide enough for the whole ribbon; where the screen is narrower, the window starts
    // maximised.
    window->resize(window->ribbonWidget()->formWidth(), window->height());
    window->show();
    // The docks take their sizes once the window is laid out.
    QCoreApplication::processEvents();
    const bool written = writeFile(window->saveState(0), appPath(Kavudor::defaultStateFile))
        && writeFile(window->saveGeometry(), appPath(Kavudor::defaultGeometryFile));
    return written ? 0 : 1;
}
