#include "RunningProgram.h"

#include "app/PropertyManager.h"
#include "app/QPropertiesPanel.h"
#include "app/QWallOpWidget.h"
#include "app/RecentFile.h"
#include "app/VersionCheck.h"
#include "model/AppFiles.h"
#include "support/TestProgramFolder.h"
#include "view/IViewService2D.h"

#include <QDockWidget>
#include <QFile>
#include <QFileInfo>

namespace {

class KavudorLayoutTest : public RunningProgram
{
protected:
    void TearDown() override
    {
        // The next start of a test made a main window of its own; the program's takes
        // its place again.
        RecentFile::instance().openCallback = [](const QString& file) { window()->openRecentFile(file); };
        if (PropertyManager* properties = PropertyManager::find())
            properties->setPanel(window()->findChild<QPropertiesPanel*>());
        window()->addDockWidget(Qt::LeftDockWidgetArea, window()->ui._dwSymbolBrowser);
        window()->resize(862, 678);
        RunningProgram::TearDown();
    }

    // The window a start of the program in this program folder shows. It stays, hidden,
    // as the program's window would.
    static Kavudor* nextStart()
    {
        auto* started = new Kavudor();
        IViewService2D::instance()->setView(view());
        return started;
    }

    // Another layout than the form's: smaller, the symbol dock on the right.
    static void rearrange(Kavudor* target)
    {
        // Clear of the screen's edges, which a restore keeps the window within.
        target->setGeometry(40, 30, 700, 500);
        target->addDockWidget(Qt::RightDockWidgetArea, target->ui._dwSymbolBrowser);
    }

    bool layoutFilesWritten() const
    {
        return QFileInfo::exists(path("appState/ui_state.dat")) || QFileInfo::exists(path("appState/ui_geometry.dat"));
    }
};

TEST_F(KavudorLayoutTest, AClosePreventedByTheSaveQuestionWritesNoLayout)
{
    const std::pair<const char*, QMessageBox::StandardButton> answers[] = {
        {"Cancel", QMessageBox::Cancel},
        {"Save, Save As cancelled", QMessageBox::Save},
    };
    pushPillar();
    for (const auto& [what, answer] : answers) {
        dialogs->saveAnswer = answer;
        EXPECT_FALSE(window()->close()) << what;
        EXPECT_TRUE(window()->isVisible()) << what;
        EXPECT_FALSE(layoutFilesWritten()) << what;
        EXPECT_EQ(titleText(), QStringLiteral("unsaved **")) << what;
    }
}

TEST_F(KavudorLayoutTest, AnAcceptedCloseKeepsTheLayoutForTheNextStart)
{
    rearrange(window());
    const QRect geometry = window()->geometry();
    ASSERT_TRUE(window()->close());
    ASSERT_TRUE(layoutFilesWritten());

    Kavudor* started = nextStart();
    EXPECT_EQ(started->geometry(), geometry);
    EXPECT_EQ(started->dockWidgetArea(started->ui._dwSymbolBrowser), Qt::RightDockWidgetArea);
    EXPECT_EQ(started->dockWidgetArea(started->ribbonWidget()), Qt::TopDockWidgetArea);
}

// Without a saved layout the one beside the program applies; the build's own is the form's.
TEST_F(KavudorLayoutTest, WithoutASavedLayoutTheDefaultOneApplies)
{
    rearrange(window());
    ASSERT_TRUE(writeFile(window()->saveState(0), path("ui_def_state.dat")));
    ASSERT_TRUE(writeFile(window()->saveGeometry(), path("ui_def_geometry.dat")));
    Kavudor* started = nextStart();
    EXPECT_EQ(started->size(), QSize(700, 500));
    EXPECT_EQ(started->dockWidgetArea(started->ui._dwSymbolBrowser), Qt::RightDockWidgetArea);

    for (const char* file : {"/ui_def_state.dat", "/ui_def_geometry.dat"}) {
        QFile::remove(path(file + 1));
        ASSERT_TRUE(QFile::copy(TestProgramFolder::ofThisProcess().path() + file, path(file + 1))) << file;
    }
    started = nextStart();
    EXPECT_EQ(started->size(), QSize(862, 678));
    EXPECT_EQ(started->dockWidgetArea(started->ui._dwSymbolBrowser), Qt::LeftDockWidgetArea);
    EXPECT_EQ(started->dockWidgetArea(started->ribbonWidget()), Qt::TopDockWidgetArea);
}

// The update the user agreed to starts only once the main window has really closed.
TEST_F(KavudorLayoutTest, TheUpdaterStartsOnlyAfterTheWindowClosed)
{
    int launches = 0;
    setUpdateQuestion([] { return true; });
    setLauncherStarter([&launches](const QString&, const QStringList&) {
        ++launches;
        return true;
    });
    pushPillar();
    dialogs->saveAnswer = QMessageBox::Cancel;
    onVersionReply(window(), QStringLiteral("5"), "6", false);
    EXPECT_EQ(launches, 0);
    EXPECT_TRUE(window()->isVisible());

    dialogs->saveAnswer = QMessageBox::Discard;
    onVersionReply(window(), QStringLiteral("5"), "6", false);
    EXPECT_EQ(launches, 1);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(layoutFilesWritten());
    setUpdateQuestion({});
    setLauncherStarter({});
}

} // namespace
