/*
 * Checks the main window as a user meets it: its first layout and title, the application menu and
 * its shortcuts, the zoom label, the modified mark after each kind of change, shortcuts that work
 * from any focused widget, undo, redo and delete held back during a drag, and the ribbon's window
 * buttons. Every test runs on the one shared window that RunningProgram starts once and resets
 * before each test, with questions answered by the fixture's AnsweringDialogs.
 */
#include "RunningProgram.h"

#include "app/FramelessWindow.h"
#include "app/QPropertiesPanel.h"
#include "app/QWallOpWidget.h"
#include "model/HomeDocument.h"
#include "model/HomePillar.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "view/Home2DView.h"
#include "view/IObjectEditor.h"
#include "view/QSymbolBrowser.h"

#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

using KavudorTest = RunningProgram;

QString zoomTextOf(float zoom)
{
    return QString::asprintf("Zoom: %d%%", int(zoom * 100.0f));
}

TEST_F(KavudorTest, StartsInTheFormsLayoutUnsavedAndFrameless)
{
    EXPECT_EQ(window()->size(), QSize(862, 678)) << "no layout files: the form's size";
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Kavudor"));
    EXPECT_EQ(titleText(), QStringLiteral("unsaved"));
    EXPECT_EQ(window()->zoomText()->text(), zoomTextOf(view()->zoom()))
        << "the ribbon set the view's first zoom before the label listened";
    EXPECT_TRUE(window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window()->centralWidget(), view());

    QDockWidget* symbols = window()->ui._dwSymbolBrowser;
    EXPECT_EQ(symbols->windowTitle(), QStringLiteral("物件库"));
    // Only movable and floatable: without the closable flag the dock has no close button.
    EXPECT_EQ(symbols->features(), QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    EXPECT_EQ(window()->dockWidgetArea(symbols), Qt::LeftDockWidgetArea);
    EXPECT_EQ(window()->dockWidgetArea(ribbon()), Qt::TopDockWidgetArea);

    // The properties panel is found by type among the window's children; as a Qt::Tool window
    // parented to the main window it floats above it instead of docking.
    auto* panel = window()->findChild<QPropertiesPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), window());
    EXPECT_EQ(panel->windowType(), Qt::Tool);
}

TEST_F(KavudorTest, TheApplicationMenuHoldsFileEditExitAndTheRecentDocuments)
{
    QMenu* menu = ribbon()->appButton()->menu();
    ASSERT_EQ(menu, window()->applicationMenu());
    QStringList texts;
    // Separators are recorded as "--" so that the comparison covers the menu's whole layout. The
    // part below the separator holds only "(Empty)" because SetUp clears the recent files.
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    EXPECT_EQ(texts, QStringList({"文件", "编辑", "退出", "--", "(Empty)"}));

    // Each action becomes text|shortcut. An action without a shortcut ends in a bare '|', so the
    // expected lists also check which entries have none.
    const auto entries = [](QMenu* sub) {
        QStringList shown;
        for (QAction* action : sub->actions())
            shown << action->text() + QLatin1Char('|') + action->shortcut().toString();
        return shown;
    };
    EXPECT_EQ(entries(menu->actions().at(0)->menu()), QStringList({"新建|", "打开|", "保存|Ctrl+S", "另存为|"}));
    EXPECT_EQ(entries(menu->actions().at(1)->menu()), QStringList({"撤销|Ctrl+Z", "重做|Ctrl+Y", "删除|Del"}));
}

TEST_F(KavudorTest, TheZoomLabelFollowsTheViewTruncated)
{
    // The zoom after zoomIn is not fixed here, so the label is compared with the view's own zoom
    // formatted the same way.
    view()->zoomIn();
    EXPECT_EQ(window()->zoomText()->text(), zoomTextOf(view()->zoom()));
    view()->setZoomPercent(100);
    EXPECT_EQ(window()->zoomText()->text(), QStringLiteral("Zoom: 100%"));
    // setZoomLabel is called directly to pin the truncation: 1.25 gives 125 and 0.999 gives 99.
    window()->setZoomLabel(1.25f);
    EXPECT_EQ(window()->zoomText()->text(), QStringLiteral("Zoom: 125%"));
    window()->setZoomLabel(0.999f);
    EXPECT_EQ(window()->zoomText()->text(), QStringLiteral("Zoom: 99%"));
}

// Whatever changes the plan marks it: a change that is not marked is lost on close
// without a question.
TEST_F(KavudorTest, EveryChangeMarksTheDocumentModified)
{
    ICommandManager* commands = ICommandManager::find();
    // Each entry names a change for the failure message and makes it. The loop rebuilds the same
    // saved starting point before each one.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a new entity", [] { pushPillar(); }},
        {"an undo", [commands] { commands->undo(); }},
        {"a redo", [commands] { commands->redo(); }},
        {"a property edit folded into the last step", [commands] { commands->notifyChanged(); }},
        {"a symbol imported", [] { symbolDock()->onExportClick(); }},
        {"an imported symbol removed",
         [] {
             // Selects the last row so that onRemoveClick has an imported symbol to remove.
             QListWidget* imported = symbolDock()->ui._lstEmbedIcons;
             imported->setCurrentRow(imported->count() - 1);
             symbolDock()->onRemoveClick();
         }},
    };
    // The chooser returns a fixed file from the sources, so importing a symbol needs no dialog. It
    // is reset to nullptr after the loop.
    QSymbolBrowser::setFileChooser([](QWidget*) { return QStringLiteral(KAVUDOR_SOURCE_DIR "/data/innersymbol/desk.dxf"); });
    for (const auto& [what, change] : changes) {
        // Discard answers the save question for the previous round's modified plan, so onNewFile
        // starts over without saving.
        dialogs->saveAnswer = QMessageBox::Discard;
        window()->onNewFile();
        // Something to undo, to redo and to remove, saved.
        symbolDock()->onExportClick();
        // Two pillars and one undo leave one step done and one to redo, so undo and redo both have
        // something to act on.
        pushPillar();
        pushPillar();
        commands->undo();
        // Saving under a name clears the mark, so the title must lack " **" before the change and
        // gain it after.
        dialogs->saveAsPath = path("plan.hom");
        window()->onSaveAs();
        ASSERT_EQ(titleText(), path("plan.hom")) << what;
        change();
        EXPECT_EQ(titleText(), path("plan.hom") + QStringLiteral(" **")) << what;
        EXPECT_TRUE(window()->isModified()) << what;
    }
    QSymbolBrowser::setFileChooser(nullptr);
}

// The window's shortcuts reach their commands from the plan view, the symbol dock and
// the ribbon alike.
TEST_F(KavudorTest, ShortcutsWorkWhereverTheFocusIs)
{
    window()->activateWindow();
    // The window's shortcuts need the window active, so the test waits for that before sending any
    // keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QWidget* focusPlaces[] = {view(), window()->ui.dockWidgetContents_2, ribbon()->appButton()};
    IObjectEditor* editor = findService<IObjectEditor>("IObjectEditor");
    ICommandManager* commands = ICommandManager::find();
    for (QWidget* place : focusPlaces) {
        const std::string where = place->objectName().toStdString();
        // StrongFocus lets each place take focus even if it would not by default, so the keys
        // start from it.
        place->setFocusPolicy(Qt::StrongFocus);
        place->setFocus();

        pushPillar();
        // Undo only deactivates the pushed pillar, so this pointer stays usable for the checks
        // that follow.
        HomeEntityBase* pillar = document()->entities().back();
        QTest::keyClick(place, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(pillar->isActive()) << "Ctrl+Z in " << where;
        QTest::keyClick(place, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(pillar->isActive()) << "Ctrl+Y in " << where;

        editor->selectEntity(pillar, 0);
        const std::size_t steps = commands->doneCommands().size();
        QTest::keyClick(place, Qt::Key_Delete);
        EXPECT_EQ(commands->doneCommands().size(), steps + 1) << "Delete in " << where;
        EXPECT_FALSE(pillar->isActive()) << "Delete in " << where;

        // An unnamed plan sends Ctrl+S through Save As. The fixture's empty saveAsPath cancels it,
        // so each round only adds one question to the count.
        const int asked = dialogs->saveAsAsks;
        QTest::keyClick(place, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(dialogs->saveAsAsks, asked + 1) << "Ctrl+S of an unnamed plan asks for a name, in " << where;
    }
}

// Undo, redo or delete in the middle of a drag would change or free what the drag holds.
TEST_F(KavudorTest, UndoRedoAndDeleteWaitWhileADragRuns)
{
    ICommandManager* commands = ICommandManager::find();
    IObjectEditor* editor = findService<IObjectEditor>("IObjectEditor");
    // After undoing the second pillar there is one done step and one redo step; the checks below
    // expect exactly these counts.
    pushPillar(Vec2(1.0f, 1.0f));
    HomeEntityBase* dragged = document()->entities().back();
    pushPillar(Vec2(3.0f, 3.0f));
    HomeEntityBase* undone = document()->entities().back();
    commands->undo();
    editor->selectEntity(dragged, 0);

    // What the move tool tells when a drag starts and ends.
    editor->transformStateChanged.emit(true);
    // While the drag flag is set, all three calls are ignored: one done and one redo step remain,
    // and the selected pillar stays active.
    window()->onUndo();
    window()->onRedo();
    window()->onDel();
    EXPECT_EQ(commands->doneCommands().size(), 1u);
    EXPECT_EQ(commands->redoCommands().size(), 1u);
    EXPECT_TRUE(dragged->isActive());

    // Once the drag ends, the same calls act: redo brings back the undone pillar, delete removes
    // the dragged one and undo restores it.
    editor->transformStateChanged.emit(false);
    window()->onRedo();
    EXPECT_TRUE(undone->isActive());
    window()->onDel();
    EXPECT_FALSE(dragged->isActive());
    window()->onUndo();
    EXPECT_TRUE(dragged->isActive());
}

TEST_F(KavudorTest, TheRibbonsWindowButtonsMaximiseRestoreAndClose)
{
    // The normal geometry is kept so that the test can check that restoring returns exactly to it.
    const QRect normal = window()->geometry();
    ribbon()->maxRestoreButton()->click();
    EXPECT_TRUE(window()->frame()->isMaximised());
    EXPECT_EQ(window()->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    ribbon()->maxRestoreButton()->click();
    EXPECT_FALSE(window()->frame()->isMaximised());
    EXPECT_EQ(window()->geometry(), normal);

    // Closing only hides the window. The fixture keeps it and has turned off quit on last window
    // closed, so later tests can still use it.
    ribbon()->closeAppButton()->click();
    EXPECT_FALSE(window()->isVisible());
}

} // namespace
