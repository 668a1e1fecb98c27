#include "app/Kavudor.h"

#include "app/DocumentUndoKeys.h"
#include "app/FramelessWindow.h"
#include "app/LastOps.h"
#include "app/QPropertiesPanel.h"
#include "app/QWallOpWidget.h"
#include "app/RecentFile.h"
#include "app/SavedGeometry.h"
#include "app/VersionCheck.h"
#include "model/AppFiles.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "model/UiText.h"
#include "view/IObjectEditor.h"
#include "view/QSymbolBrowser.h"
#include "view/TransformGesture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QToolButton>

Kavudor* Kavudor::s_instance = nullptr;
bool Kavudor::s_readLayoutFiles = true;

const char* const Kavudor::defaultStateFile = "/ui_def_state.dat";
const char* const Kavudor::defaultGeometryFile = "/ui_def_geometry.dat";
const char* const Kavudor::stateFile = "/appState/ui_state.dat";
const char* const Kavudor::geometryFile = "/appState/ui_geometry.dat";
// Room for the caption strip between its buttons, the ribbon's first group, and a column
// of symbols with their two pages' tabs above the status bar.
const QSize Kavudor::minimumWindowSize(400, 400);

Kavudor::Kavudor(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , dialogs(std::make_unique<KavudorDialogs>())
{
    setWindowIcon(QIcon(QStringLiteral(":/icon/Resources/business_icon32.png")));
    s_instance = this;
    ui.setupUi(this);
    // The ribbon makes every tool; its zoom list sets the view's first zoom.
    ribbon = new QWallOpWidget(this);
    addDockWidget(Qt::TopDockWidgetArea, ribbon);
    // The document is made once the event loop runs, after the window is shown.
    postLastOp([window = QPointer<Kavudor>(this)] {
        if (window)
            window->createDocument();
    });

    zoomLabel = new QLabel();
    zoomLabel->setText(QStringLiteral("Zoom: 100%"));
    statusBar()->addPermanentWidget(zoomLabel, 0);
    ui.centralWidget->zoomChanged = [this](float scale) { setZoomLabel(scale); };
    // The zoom the ribbon already set reached no one; the label shows the view's.
    setZoomLabel(ui.centralWidget->zoom());

    // The floating panel belongs to the window and floats above it.
    auto* panel = new QPropertiesPanel();
    panel->setParent(this, Qt::Tool);

    setWindowFlags(Qt::FramelessWindowHint);
    frameless = new FramelessWindow(this);
    setMinimumSize(minimumWindowSize);
    // Restored once the window has no frame: a framed window's geometry is restored
    // below its title bar.
    restoreLayout();
    initMenu();
    new DocumentUndoKeys(this, [this] { onUndo(); }, [this] { onRedo(); });
    // Every push, undo and redo, and every change folded into a command, marks the document.
    commandsWatch.connectSafe(ICommandManager::find()->changed, this, &Kavudor::setModified);
    // Undo, redo and delete wait while a drag runs.
    TransformGesture::follow(findService<IObjectEditor>("IObjectEditor"));

    ui._dwSymbolBrowser->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    ui._dwSymbolBrowser->setWindowTitle(UiText::objectLibrary());
    // A found object is selected for editing, whatever tool was armed.
    connect(ui.dockWidgetContents_2, &QSymbolBrowser::referenceFound, ribbon, &QWallOpWidget::armSelectTool);
    // The ribbon's title label starts empty.
    updateWindowTitle();
}

Kavudor::~Kavudor()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void Kavudor::setLayoutFilesRead(bool read)
{
    s_readLayoutFiles = read;
}

void Kavudor::setDialogs(std::unique_ptr<KavudorDialogs> replacement)
{
    dialogs = std::move(replacement);
}

QAction* Kavudor::addCommand(QMenu* menu, const QString& text, void (Kavudor::*slot)(), const QKeySequence& shortcut)
{
    auto* action = new QAction(text, menu);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, slot);
    menu->addAction(action);
    // A shortcut of a menu action works only while the menu can show; the window's own
    // actions work wherever the focus is inside it.
    if (!shortcut.isEmpty())
        addAction(action);
    return action;
}

void Kavudor::initMenu()
{
    mainMenu = new QMenu(UiText::menu(), this);
    fileMenu = new QMenu(UiText::file(), mainMenu);
    addCommand(fileMenu, UiText::newFile(), &Kavudor::onNewFile, {});
    addCommand(fileMenu, UiText::open(), &Kavudor::onOpen, {});
    addCommand(fileMenu, UiText::save(), &Kavudor::onSave, QKeySequence(Qt::CTRL | Qt::Key_S));
    addCommand(fileMenu, UiText::saveAs(), &Kavudor::onSaveAs, {});
    mainMenu->addMenu(fileMenu);

    editMenu = new QMenu(UiText::edit(), mainMenu);
    addCommand(editMenu, UiText::undo(), &Kavudor::onUndo, QKeySequence(Qt::CTRL | Qt::Key_Z));
    addCommand(editMenu, UiText::redo(), &Kavudor::onRedo, QKeySequence(Qt::CTRL | Qt::Key_Y));
    addCommand(editMenu, UiText::deleteText(), &Kavudor::onDel, QKeySequence(Qt::Key_Delete));
    mainMenu->addMenu(editMenu);

    auto* exitAction = new QAction(UiText::exit(), mainMenu);
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    mainMenu->addAction(exitAction);
    ribbon->appButton()->setMenu(mainMenu);

    connect(ribbon->closeAppButton(), &QAbstractButton::clicked, this, &QWidget::close);
    connect(ribbon->minimizeButton(), &QAbstractButton::clicked, this, &Kavudor::onMinimizeClick);
    connect(ribbon->maxRestoreButton(), &QAbstractButton::clicked, this, &Kavudor::onMaxRestoreClick);
    frameless->setCaptionButtons(ribbon->appButton(), ribbon->minimizeButton(), ribbon->closeAppButton(),
                                 ribbon->maxRestoreButton());

    RecentFile& recent = RecentFile::instance();
    recent.load();
    recent.fillMenu(mainMenu);
    recent.openCallback = [window = QPointer<Kavudor>(this)](const QString& path) {
        if (window)
            window->openRecentFile(path);
    };
}

// The saved layout when there is one, else the default one beside the program; with
// neither, the form's.
void Kavudor::restoreLayout()
{
    if (!s_readLayoutFiles)
        return;
    const QByteArray defaultState = readFile(appPath(defaultStateFile));
    const QByteArray defaultGeometry = readFile(appPath(defaultGeometryFile));
    const QByteArray savedState = readFile(appPath(stateFile));
    const QByteArray savedGeometry = readFile(appPath(geometryFile));
    const bool saved = !savedState.isEmpty();
    restoreState(saved ? savedState : defaultState, 0);
    // Not QWidget::restoreGeometry: it makes room for a title bar this window does not
    // have, and knows nothing of the program's own maximise.
    if (const std::optional<SavedGeometry> geometry = SavedGeometry::read(saved ? savedGeometry : defaultGeometry))
        frameless->restore(geometry->normal, geometry->maximised);
}

void Kavudor::saveLayout()
{
    const QByteArray geometry =
        SavedGeometry::withNormal(saveGeometry(), frameless->normalGeometry(), frameless->isMaximised());
    const QByteArray state = saveState(0);
    writeFile(state, appPath(stateFile));
    writeFile(geometry, appPath(geometryFile));
}

void Kavudor::closeEvent(QCloseEvent* event)
{
    if (modified && !maybeSave()) {
        event->ignore();
        return;
    }
    saveLayout();
    QMainWindow::closeEvent(event);
    // An update the user agreed to starts only now that the window really closes.
    launchUpdaterIfWanted();
}

void Kavudor::setModified()
{
    modified = true;
    updateWindowTitle();
}

void Kavudor::updateWindowTitle()
{
    QString title = currentFile.isEmpty() ? QStringLiteral("unsaved") : currentFile;
    if (modified)
        title += QStringLiteral(" **");
    ribbon->titleLabel()->setText(title);
}

void Kavudor::setZoomLabel(float scale)
{
    zoomLabel->setText(QString::asprintf("Zoom: %d%%", int(scale * 100.0f)));
}

void Kavudor::onCloseButtonClick()
{
    close();
}

void Kavudor::onMinimizeClick()
{
    frameless->onMinimizeClick();
}

void Kavudor::onMaxRestoreClick()
{
    frameless->onMaxRestoreClick();
}
