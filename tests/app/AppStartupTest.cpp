/*
 * Tests the start-up steps. It checks the Chinese Qt translation compiled into resources and the
 * preparation of the program folder (state folder and style sheet). It also checks that the stored
 * default font is drawn with an installed Chinese family, and runs the built program from a
 * prepared folder. ProgramFolderTest points the program folder at a fresh temporary folder and
 * clears the application style sheet after each test, since qApp is shared by all of them.
 */
#include "model/AppFiles.h"
#include "app/AppStartup.h"
#include "support/TestProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

TEST(QtTranslationTest, TheCompiledInChineseTranslationTranslatesQtsOwnTexts)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/qm/qt_zh_CN.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    // Qt's own texts are looked up in the QPlatformTheme context, and a loaded translator must
    // change them.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("保存"));
    // Removed before the translator goes out of scope, so later tests see untranslated texts
    // again.
    QCoreApplication::removeTranslator(&translator);
}

class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { setAppDirForTest(program.path()); }

    void TearDown() override
    {
        qApp->setStyleSheet(QString());
        setAppDirForTest(QString());
    }

    QTemporaryDir program;
};

TEST_F(ProgramFolderTest, TheStateFolderIsCreatedAndTheStyleSheetApplied)
{
    // The non-ASCII comment checks that the sheet is read as UTF-8.
    const QByteArray sheet = "QMainWindow { background-color: rgb(40, 40, 43); } /* 深色 */";
    ASSERT_TRUE(writeFile(sheet, program.filePath("style.css")));
    prepareProgramFolder(*qApp);
    EXPECT_TRUE(QDir(program.filePath("appState")).exists());
    EXPECT_EQ(qApp->styleSheet(), QString::fromUtf8(sheet));
}

TEST_F(ProgramFolderTest, AnExistingStateFolderIsKeptAndAMissingSheetGivesNone)
{
    ASSERT_TRUE(QDir(program.path()).mkdir("appState"));
    ASSERT_TRUE(writeFile("kept", program.filePath("appState/recent.txt")));
    // A sheet set beforehand must be cleared when style.css is missing, not kept.
    qApp->setStyleSheet("QWidget {}");
    prepareProgramFolder(*qApp);
    // The contents of an existing state folder survive preparation.
    EXPECT_EQ(readFile(program.filePath("appState/recent.txt")), "kept");
    EXPECT_EQ(qApp->styleSheet(), QString());
}

TEST(DefaultFontTest, TheStoredDefaultFontIsDrawnWithAnInstalledChineseFamily)
{
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    // The test needs a Simplified Chinese family to substitute with, so it is skipped on machines
    // without one.
    if (chinese.isEmpty())
        GTEST_SKIP() << "no CJK font installed";
    substituteDefaultFont();
    const QFont stored(QStringLiteral("宋体"), 12);
    EXPECT_EQ(stored.family(), QStringLiteral("宋体")) << "the stored value stays";
    const QString drawnWith = QFontInfo(stored).family();
    // QFontInfo reports the family that was actually resolved, and it must be one of the installed
    // Chinese families.
    EXPECT_TRUE(chinese.contains(drawnWith)) << drawnWith.toStdString();
}

// The built program starts from its folder and keeps running until it is told to stop.
TEST(ProgramStartTest, TheProgramStartsWithItsFolderStateLogAndStyleSheet)
{
    const TestProgramFolder folder(TestProgramFolder::WithProgram);
    ASSERT_TRUE(folder.isValid()) << folder.error().toStdString();
    ASSERT_TRUE(QFile::exists(folder.filePath("style.css")));
    const QString log = folder.filePath("appState/log.txt");

    QProcess program;
    program.setWorkingDirectory(folder.path());
    program.setProgram(folder.filePath("kavudor"));
    // The offscreen platform lets the program run without a display.
    program.setArguments({"-platform", "offscreen", "plan.hom"});
    program.start();
    ASSERT_TRUE(program.waitForStarted(60000));
    // Its first act is the log line; a busy machine may take long to get there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !readFile(log).isEmpty() || program.state() != QProcess::Running; },
                                120000));
    // The log must begin with the start line, not merely exist.
    EXPECT_TRUE(readFile(log).startsWith("app is start")) << readFile(log).toStdString();
    // Having started, it stays up: a start-up that failed would end it soon after.
    EXPECT_FALSE(program.waitForFinished(1000)) << program.readAllStandardError().toStdString();
    // The program is killed rather than asked to quit. The state folder is checked only after the
    // process has ended.
    program.kill();
    program.waitForFinished(60000);
    EXPECT_TRUE(QDir(folder.filePath("appState")).exists());
}

} // namespace
