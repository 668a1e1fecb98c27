#include "RunningProgram.h"

#include "app/FramelessWindow.h"
#include "app/PropertyManager.h"
#include "app/QPropertiesPanel.h"
#include "app/QWallOpWidget.h"
#include "app/RecentFile.h"
#include "app/SavedGeometry.h"
#include "app/VersionCheck.h"
#include "model/AppFiles.h"
#include "view/IViewService2D.h"

#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>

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
        window()->frame()->setMaximised(false);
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

    // The window's rectangle on the screen, and that of one of its widgets.
    static QRect onScreen(QWidget* widget)
    {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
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

// Without a saved layout the one beside the program applies. The build's own is the
// form's, as wide as the whole ribbon: wider than this screen, so the window starts
// maximised.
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
        ASSERT_TRUE(QFile::copy(QStringLiteral(KAVUDOR_BINARY_DIR "/app") + file, path(file + 1))) << file;
    }
    const std::optional<SavedGeometry> built = SavedGeometry::read(readFile(path("ui_def_geometry.dat")));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->normal.width(), ribbon()->formWidth());
    EXPECT_FALSE(built->maximised);
    ASSERT_LT(QGuiApplication::primaryScreen()->availableGeometry().width(), ribbon()->formWidth());
    started = nextStart();
    EXPECT_TRUE(started->frame()->isMaximised());
    EXPECT_EQ(started->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_EQ(started->dockWidgetArea(started->ui._dwSymbolBrowser), Qt::LeftDockWidgetArea);
    EXPECT_EQ(started->dockWidgetArea(started->ribbonWidget()), Qt::TopDockWidgetArea);
}

// A window closed at a size and a place starts there, one closed maximised starts
// maximised, whole on the screen, and restores to where it was before.
TEST_F(KavudorLayoutTest, TheNextStartHasTheWindowAsItWasClosed)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Row
    {
        const char* what;
        QRect normal;
        bool maximised;
    };
    const Row rows[] = {
        {"small, clear of the edges", {40, 30, 700, 500}, false},
        {"at the screen's corner", QRect(screen.topLeft(), QSize(600, 450)), false},
        {"as large as the screen", screen, false},
        {"maximised", {50, 40, 600, 450}, true},
    };
    for (const Row& row : rows) {
        window()->show();
        window()->setGeometry(row.normal);
        window()->frame()->setMaximised(row.maximised);
        ASSERT_TRUE(window()->close()) << row.what;

        Kavudor* started = nextStart();
        EXPECT_EQ(started->frame()->isMaximised(), row.maximised) << row.what;
        EXPECT_EQ(started->geometry(), row.maximised ? screen : row.normal) << row.what;
        EXPECT_EQ(started->ribbonWidget()->maxRestoreButton()->icon().pixmap(16).toImage(),
                  QIcon(QLatin1String(row.maximised ? FramelessWindow::restoreIcon : FramelessWindow::maximiseIcon))
                      .pixmap(16)
                      .toImage())
            << row.what;
        started->show();
        started->layout()->activate();
        EXPECT_TRUE(screen.contains(onScreen(started->statusBar()))) << row.what << ": the status bar is on the screen";
        EXPECT_TRUE(onScreen(started).contains(onScreen(started->zoomText()))) << row.what;
        started->frame()->setMaximised(false);
        EXPECT_EQ(started->geometry(), row.normal) << row.what;
        started->hide();
        window()->frame()->setMaximised(false);
    }
}

// Small enough to lose the caption strip, the first group or the symbols it never gets,
// by hand or from a saved layout.
TEST_F(KavudorLayoutTest, AtItsSmallestTheCaptionTheFirstGroupAndTheSymbolsStayUsable)
{
    window()->resize(144, 302);
    EXPECT_EQ(window()->size(), Kavudor::minimumWindowSize);
    window()->layout()->activate();
    QWallOpWidget* ribbonDock = ribbon();
    EXPECT_GE(ribbonDock->minimizeButton()->x() - ribbonDock->appButton()->width(), 100)
        << "a caption strip to drag the window by";
    const QRect inside = onScreen(window());
    const Ui_QWallOpWidget& form = ribbonDock->form();
    for (QWidget* button :
         std::initializer_list<QWidget*>{form._btnAddWall, form._btnAddPillar, ribbonDock->closeAppButton()})
        EXPECT_TRUE(inside.contains(onScreen(button))) << button->objectName().toStdString();
    auto* symbols = symbolDock()->findChild<QListWidget*>(QStringLiteral("_lstSysIcons"));
    ASSERT_NE(symbols, nullptr);
    EXPECT_TRUE(inside.contains(onScreen(symbols->viewport())));
    const QSize icon = symbols->iconSize();
    EXPECT_GE(symbols->viewport()->width(), icon.width()) << "a column of symbols";
    EXPECT_GE(symbols->viewport()->height(), icon.height()) << "a row of symbols";
    EXPECT_TRUE(inside.contains(onScreen(window()->zoomText())));

    rearrange(window());
    ASSERT_TRUE(window()->close());
    const QByteArray tiny =
        SavedGeometry::withNormal(readFile(path("appState/ui_geometry.dat")), {40, 30, 144, 302}, false);
    ASSERT_TRUE(writeFile(tiny, path("appState/ui_geometry.dat")));
    EXPECT_EQ(nextStart()->geometry(), QRect(QPoint(40, 30), Kavudor::minimumWindowSize));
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
