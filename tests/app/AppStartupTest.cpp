#include "model/AppFiles.h"
#include "app/AppStartup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

TEST(QtTranslationTest, TheCompiledInChineseTranslationTranslatesQtsOwnTexts)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/qm/qt_zh_CN.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("保存"));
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
    qApp->setStyleSheet("QWidget {}");
    prepareProgramFolder(*qApp);
    EXPECT_EQ(readFile(program.filePath("appState/recent.txt")), "kept");
    EXPECT_EQ(qApp->styleSheet(), QString());
}

TEST(DefaultFontTest, TheStoredDefaultFontIsDrawnWithAnInstalledChineseFamily)
{
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (chinese.isEmpty())
        GTEST_SKIP() << "no CJK font installed";
    substituteDefaultFont();
    const QFont stored(QStringLiteral("宋体"), 12);
    EXPECT_EQ(stored.family(), QStringLiteral("宋体")) << "the stored value stays";
    const QString drawnWith = QFontInfo(stored).family();
    EXPECT_TRUE(chinese.contains(drawnWith)) << drawnWith.toStdString();
}

// The built program starts from its folder and keeps running until it is told to stop.
TEST(ProgramStartTest, TheProgramStartsWithItsFolderStateLogAndStyleSheet)
{
    const QString folder = QStringLiteral(KAVUDOR_BINARY_DIR "/app");
    ASSERT_TRUE(QFile::exists(folder + "/kavudor"));
    ASSERT_TRUE(QFile::exists(folder + "/style.css"));
    QDir(folder).mkdir("appState");
    const qint64 logSize = QFileInfo(folder + "/appState/log.txt").size();

    QProcess program;
    program.setWorkingDirectory(folder);
    program.setProgram(folder + "/kavudor");
    program.setArguments({"-platform", "offscreen", "plan.hom"});
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));
    EXPECT_FALSE(program.waitForFinished(1500)) << program.readAllStandardError().toStdString();
    program.kill();
    program.waitForFinished(10000);

    EXPECT_TRUE(QDir(folder + "/appState").exists());
    EXPECT_TRUE(readFile(folder + "/appState/log.txt").mid(logSize).startsWith("app is start"));
}

} // namespace
