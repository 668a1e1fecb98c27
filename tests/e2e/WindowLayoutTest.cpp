#include "e2e/ProgramFixture.h"

#include "app/FramelessWindow.h"
#include "app/Kavudor.h"
#include "app/QWallOpWidget.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The window as a new user meets it on a screen of another size, and as it comes back
// after being closed maximised: runs of this binary of their own, each in a program
// folder of its own.
namespace {

const char* const phaseVariable = "KAVUDOR_E2E_WINDOW_PHASE";

// An X display of the size given ("1280x800x24"), for a run that needs another screen
// than the one the tests run on. Its name is empty when it could not be started.
class VirtualDisplay
{
public:
    explicit VirtualDisplay(const char* screen)
    {
        // The server picks a free display number and writes it once it accepts clients.
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                 QStringLiteral("-screen"), QStringLiteral("0"),
                                                 QLatin1String(screen), QStringLiteral("-nolisten"),
                                                 QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000))
            return;
        while (!m_server.canReadLine() && m_server.waitForReadyRead(30000)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty())
            m_name = QLatin1Char(':') + QString::fromLatin1(number);
    }

    ~VirtualDisplay()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(10000))
            m_server.kill();
        m_server.waitForFinished(10000);
    }

    const QString& name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

class WindowLayoutTest : public ProgramFixture
{
protected:
    static bool playing(const char* phase) { return qEnvironmentVariable(phaseVariable) == QLatin1String(phase); }
    static bool isPhaseRun() { return !qEnvironmentVariableIsEmpty(phaseVariable); }
    static Kavudor* mainWindow() { return Kavudor::instance(); }

    // Runs this binary again as one phase, in the program folder, on the display given
    // (this run's when none is).
    static void runPhase(const char* phase, const QString& folder, const QString& display = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(phaseVariable), QLatin1String(phase));
        environment.insert(QLatin1String(programFolderVariable), folder);
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        runAgain(QStringLiteral("WindowLayoutTest.Phase") + QLatin1String(phase), environment);
    }

    // The widget's rectangle on the display.
    static QRect onScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

    static void expectOnScreenInTheWindow(const QWidget* widget)
    {
        const std::string name = widget->objectName().toStdString();
        EXPECT_TRUE(widget->isVisible()) << name;
        EXPECT_TRUE(onScreen(mainWindow()).contains(onScreen(widget))) << name << " lies outside the window";
        EXPECT_TRUE(mainWindow()->screen()->geometry().contains(onScreen(widget))) << name << " lies off the screen";
    }
};

TEST_F(WindowLayoutTest, TheFirstStartOnA1280By800ScreenShowsTheWholeRibbon)
{
    if (isPhaseRun())
        GTEST_SKIP() << "a phase run";
    VirtualDisplay display("1280x800x24");
    ASSERT_FALSE(display.name().isEmpty()) << "no virtual display of 1280 by 800 could be started";
    QTemporaryDir folder;
    makeProgramFolder(folder.path());
    runPhase("FirstStart", folder.path(), display.name());
}

TEST_F(WindowLayoutTest, PhaseFirstStart)
{
    if (!playing("FirstStart"))
        GTEST_SKIP() << "run by the first start test";
    ASSERT_EQ(mainWindow()->screen()->geometry(), QRect(0, 0, 1280, 800));
    EXPECT_FALSE(mainWindow()->frame()->isMaximised());
    EXPECT_EQ(mainWindow()->width(), ribbon()->formWidth());
    const Ui_QWallOpWidget& groups = ribbon()->form();
    // The last widget of each of the five groups, then the window's own buttons.
    for (const QWidget* widget :
         std::initializer_list<const QWidget*>{groups._btnAddPillar, groups._btnAddObj, groups._btnToBottom,
                                               groups.comboBox, groups._btnHelp, groups.label_5,
                                               ribbon()->closeAppButton()})
        expectOnScreenInTheWindow(widget);
    screenshot("e2e-first-start-1280x800.png", true);
}

TEST_F(WindowLayoutTest, ARestartAfterClosingMaximisedStartsMaximisedAndWhole)
{
    if (isPhaseRun())
        GTEST_SKIP() << "a phase run";
    QTemporaryDir folder;
    makeProgramFolder(folder.path());
    runPhase("CloseMaximised", folder.path());
    runPhase("StartMaximised", folder.path());
}

TEST_F(WindowLayoutTest, PhaseCloseMaximised)
{
    if (!playing("CloseMaximised"))
        GTEST_SKIP() << "run by the maximised restart test";
    const QRect normal = mainWindow()->geometry();
    clickButton(ribbon()->maxRestoreButton());
    ASSERT_TRUE(mainWindow()->frame()->isMaximised());
    EXPECT_NE(mainWindow()->geometry(), normal);
    mainWindow()->close();
    EXPECT_FALSE(mainWindow()->isVisible()) << "the window refused to close";
}

TEST_F(WindowLayoutTest, PhaseStartMaximised)
{
    if (!playing("StartMaximised"))
        GTEST_SKIP() << "run by the maximised restart test";
    EXPECT_TRUE(mainWindow()->frame()->isMaximised());
    EXPECT_EQ(mainWindow()->geometry(), mainWindow()->screen()->availableGeometry());
    expectOnScreenInTheWindow(mainWindow()->statusBar());
    expectOnScreenInTheWindow(mainWindow()->zoomText());
    expectOnScreenInTheWindow(ribbon()->closeAppButton());
    screenshot("e2e-restart-maximised.png");

    // The restore brings back the window it was before it was maximised.
    clickButton(ribbon()->maxRestoreButton());
    EXPECT_FALSE(mainWindow()->frame()->isMaximised());
    EXPECT_TRUE(mainWindow()->screen()->geometry().contains(mainWindow()->geometry()));
    EXPECT_LT(mainWindow()->width(), mainWindow()->screen()->geometry().width());
}

} // namespace
