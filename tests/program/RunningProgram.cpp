/*
 * Starts the program once per test process, the way main() does, and resets it before each test.
 * SetUpTestSuite registers the services while the program folder is the source data folder, then
 * starts the window from an empty temporary folder and keeps it in s_window. SetUp points the
 * program at a fresh per-test folder, clears the recent files, installs answering dialogs and
 * opens a new plan. TearDown clears the view handlers and runs the pending last operations. The
 * helpers reach the window, view, ribbon and document, and add plan content with or without undo
 * steps.
 */
#include "RunningProgram.h"

#include "app/AppStartup.h"
#include "app/LastOps.h"
#include "app/QWallOpWidget.h"
#include "app/RecentFile.h"
#include "model/AppFiles.h"
#include "model/CreateEntityCommand.h"
#include "model/HomeDocument.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/ICommandManager.h"
#include "support/TestWalls.h"
#include "view/Home2DView.h"
#include "view/IViewService2D.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>

Kavudor* RunningProgram::s_window = nullptr;

void RunningProgram::SetUpTestSuite()
{
    // Several suites derive from this fixture, and each calls SetUpTestSuite; the guard builds the
    // window only once.
    if (s_window)
        return;
    // Tests close the main window; this process goes on.
    qApp->setQuitOnLastWindowClosed(false);
    // The built-in symbols come from the sources; the first start finds no layout files.
    setAppDirForTest(QStringLiteral(KAVUDOR_SOURCE_DIR "/data"));
    registerServices();
    // Static so that the folder lives for the whole process instead of being removed when this
    // function returns.
    static QTemporaryDir firstStartFolder;
    setAppDirForTest(firstStartFolder.path());
    startMainWindow();
    // Runs the deferred first tick; SetUp asserts that it has made the document.
    runLastOps();
    s_window = Kavudor::instance();
    setAppDirForTest(QString());
}

void RunningProgram::SetUp()
{
    ASSERT_NE(s_window, nullptr);
    ASSERT_NE(document(), nullptr) << "the first tick makes the document";
    setAppDirForTest(folder.path());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("appState")));
    RecentFile::instance().files.clear();
    RecentFile::instance().fillMenu(window()->applicationMenu());
    // Another main window made by a test took the view service.
    IViewService2D::instance()->setView(view());

    // Discard lets onNewFile drop whatever the previous test left modified. Afterwards the count
    // is reset and the answer set to Cancel, so each test sees only its own questions.
    auto answering = std::make_unique<AnsweringDialogs>();
    answering->saveAnswer = QMessageBox::Discard;
    dialogs = answering.get();
    window()->setDialogs(std::move(answering));
    window()->onNewFile();
    dialogs->saveQuestions = 0;
    dialogs->saveAnswer = QMessageBox::Cancel;
    window()->show();
}

void RunningProgram::TearDown()
{
    // Handlers are cleared both before and after the last operations run, so the next test starts
    // with none.
    IViewService2D::instance()->clearHandlers();
    runLastOps();
    runLastOps();
    IViewService2D::instance()->clearHandlers();
    setAppDirForTest(QString());
}

Home2DView* RunningProgram::view()
{
    return s_window->ui.centralWidget;
}

QWallOpWidget* RunningProgram::ribbon()
{
    return s_window->ribbonWidget();
}

HomeDocument* RunningProgram::document()
{
    return HomeDocument::current();
}

QString RunningProgram::titleText()
{
    return ribbon()->titleLabel()->text();
}

QStringList RunningProgram::recentMenuEntries()
{
    QStringList entries;
    bool belowMarker = false;
    for (QAction* action : s_window->applicationMenu()->actions()) {
        if (belowMarker)
            entries << action->text();
        // The marker is recognised by the action's data. Because the flag is set after the check,
        // the marker itself is not listed.
        belowMarker = belowMarker || action->data().toInt() == RecentFile::menuMarker;
    }
    return entries;
}

void RunningProgram::addSamplePlan()
{
    document()->addEntity(makeTestWall(Vec2(0.0f, 0.0f), Vec2(4.0f, 0.0f), 0, 0.2f));
    auto* pillar = new HomePillar();
    pillar->setSize(Vec2(0.4f, 0.4f));
    pillar->setPosition(Vec2(2.0f, 2.0f));
    document()->addEntity(pillar);
    auto* text = new HomeText();
    text->setText(QStringLiteral("客厅"));
    text->setPosition(Vec2(1.0f, 1.0f));
    document()->addEntity(text);
}

void RunningProgram::pushPillar(Vec2 centre)
{
    auto* pillar = new HomePillar();
    pillar->setSize(Vec2(0.3f, 0.3f));
    pillar->setPosition(centre);
    // The creation command is pushed before the entity is added, which gives the pillar an undo
    // step as a tool's change would have.
    ICommandManager::find()->push(new CreateEntityCommand(pillar));
    document()->addEntity(pillar);
}
