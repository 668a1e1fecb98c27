/*
 * Tests AppSettings against ini files written into a temporary folder that is made the program
 * folder for each test. The cases cover defaults without a file, valid values, malformed values
 * falling back with a warning that omits the key, a single open of the file, and refusal of paths
 * that are a named pipe or a folder. The fixture routes debug output into log so each test can
 * check what was written.
 */
#include "model/AppFiles.h"
#include "model/AppLog.h"
#include "app/AppSettings.h"
#include "support/FileOpenCounter.h"
#include "support/PipeUnblocker.h"
#include "support/QtMessageGuard.h"

#include <QDir>
#include <QFile>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class AppSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pointing the program folder at temp makes the default launcher path
        // temp/KavudorLuancher.exe, as the tests expect.
        setAppDirForTest(temp.path());
        resetAppLogPathForTest();
        setDebugOutputSink([this](const char* text) { log += text; });
    }

    void TearDown() override
    {
        // The sink, log path and program folder are reset in the reverse order of SetUp, so later
        // tests start from the defaults.
        setDebugOutputSink({});
        resetAppLogPathForTest();
        setAppDirForTest(QString());
    }

    AppSettings settingsFrom(const QByteArray& ini)
    {
        // Every test's file has the same name inside its own temporary folder.
        const QString path = temp.filePath("kavudor.ini");
        EXPECT_TRUE(writeFile(ini, path));
        return AppSettings(path);
    }

    QTemporaryDir temp;
    QString log;
};

TEST_F(AppSettingsTest, WithoutAFileEveryValueIsItsDefault)
{
    const AppSettings settings(temp.filePath("kavudor.ini"));
    EXPECT_EQ(settings.fileKey(), AppSettings::defaultFileKey());
    // The default key has 8 bytes; the ini holds a key as 16 hex digits, as the next test shows.
    EXPECT_EQ(settings.fileKey().size(), 8);
    EXPECT_EQ(settings.updateHost(), "");
    EXPECT_EQ(settings.updatePort(), 80);
    EXPECT_EQ(settings.launcherPath(), temp.path() + "/KavudorLuancher.exe");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(AppSettingsTest, WellFormedValuesAreRead)
{
    const AppSettings settings = settingsFrom("[document]\nfileKey=0123456789abcDEF\n"
                                              "[update]\nhost=updates.example\nport=8080\nlauncher=/opt/kavu/launcher\n");
    // Hex is read case-insensitively: abcDEF and abcdef give the same bytes.
    EXPECT_EQ(settings.fileKey(), QByteArray::fromHex("0123456789abcdef"));
    EXPECT_EQ(settings.updateHost(), "updates.example");
    EXPECT_EQ(settings.updatePort(), 8080);
    EXPECT_EQ(settings.launcherPath(), "/opt/kavu/launcher");
}

TEST_F(AppSettingsTest, MalformedValuesFallBackWithoutLoggingTheKey)
{
    struct Case
    {
        QByteArray ini;
        const char* why;
    };
    // Each case breaks all three values at once: the key by its length or digits, the port by its
    // range or form, and the launcher by being empty or relative.
    const Case cases[] = {
        {"[document]\nfileKey=0123456789abcde\n[update]\nport=0\nlauncher=launcher\n", "short key, port 0, relative launcher"},
        {"[document]\nfileKey=0123456789abcdeg\n[update]\nport=65536\nlauncher=\n", "not hex, port too big, empty launcher"},
        {"[document]\nfileKey=0123456789abcdef00\n[update]\nport=eighty\nlauncher=../x\n", "long key, words, relative launcher"},
    };
    for (const Case& c : cases) {
        log.clear();
        const AppSettings settings = settingsFrom(c.ini);
        EXPECT_EQ(settings.fileKey(), AppSettings::defaultFileKey()) << c.why;
        // 0 and 65536 are both rejected; they are the two values just outside 1 to 65535.
        EXPECT_EQ(settings.updatePort(), 80) << c.why;
        EXPECT_EQ(settings.launcherPath(), temp.path() + "/KavudorLuancher.exe") << c.why;
        // The warning names the setting but must not echo its value, which is a key.
        EXPECT_TRUE(log.contains("document/fileKey")) << c.why;
        EXPECT_FALSE(log.contains("0123456789")) << c.why;
    }
}

// The settings are read from the bytes the reading rule gave: the file is opened once,
// so one swapped in after that is never read.
TEST_F(AppSettingsTest, TheFileIsOpenedOnceSoWhatIsReadIsWhatWasChecked)
{
    const QString path = temp.filePath("kavudor.ini");
    ASSERT_TRUE(writeFile("[update]\nhost=updates.example\nport=8080\n", path));
    // Counts openings of this path from here on; AppSettings must open it exactly once.
    FileOpenCounter openings(path);
    const AppSettings settings(path);
    EXPECT_EQ(settings.updateHost(), "updates.example");
    EXPECT_EQ(settings.updatePort(), 8080);
    EXPECT_EQ(openings.opens(), 1);
}

// The settings file is handed to QSettings only when it is a file the program reads:
// QSettings would wait for ever on a named pipe. Anything else means every default.
TEST_F(AppSettingsTest, ASettingsPathThatIsNoFileGivesTheDefaults)
{
    const QString path = temp.filePath("kavudor.ini");
    // A FIFO, which blocks a reader on open until a writer opens it.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const QString folder = temp.filePath("folder.ini");
    ASSERT_TRUE(QDir(temp.path()).mkdir("folder.ini"));
    PipeUnblocker unblocker(path);
    for (const QString& ini : {path, folder}) {
        // Each refused path must give exactly one Qt message, and that message must name the path.
        ExpectedQtMessages refusal;
        const AppSettings settings(ini);
        EXPECT_EQ(settings.fileKey(), AppSettings::defaultFileKey());
        EXPECT_EQ(settings.updateHost(), "");
        EXPECT_EQ(settings.updatePort(), 80);
        // ASSERT rather than EXPECT, because front() below needs the message to exist.
        ASSERT_EQ(refusal.messages().size(), 1) << ini.toStdString();
        EXPECT_TRUE(refusal.messages().front().contains(ini)) << refusal.messages().front().toStdString();
    }
    EXPECT_FALSE(unblocker.fired()) << "the settings were read from the pipe";
}

} // namespace
