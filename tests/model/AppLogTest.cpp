/*
 * Checks the application log. appLog formats a text, cuts it to 511 bytes, appends it bare to
 * appState/log.txt under the program folder, and passes it to a debug output sink followed by a
 * separate CRLF entry. The fixture points the program folder at a fresh temporary folder, re-arms
 * the log path so the first call in each test fixes it again, and collects the sink's texts in a
 * vector; TearDown undoes all three. Qt warnings reach the same file only after
 * installAppLogMessageHandler, and those tests restore the message guard before asserting.
 */
#include "model/AppFiles.h"
#include "model/AppLog.h"

#include "support/QtMessageGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AppLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(temp.path()).mkdir("appState"));
        setAppDirForTest(temp.path());
        // Without this reset, the path fixed by an earlier test's first call would still point
        // into that test's removed temporary folder.
        resetAppLogPathForTest();
        setDebugOutputSink([this](const char* text) { sink.emplace_back(text); });
    }

    void TearDown() override
    {
        setDebugOutputSink({});
        resetAppLogPathForTest();
        setAppDirForTest(QString());
    }

    QByteArray logOf(const QTemporaryDir& folder) const { return readFile(folder.filePath("appState/log.txt")); }

    QTemporaryDir temp;
    std::vector<std::string> sink;
};

TEST_F(AppLogTest, TextsAreAppendedBareAndSentToTheDebugOutputWithLineEnds)
{
    appLog("a");
    appLog("%s%d", "b", 7);
    // Each text is its own sink entry and the line end is another, while the file receives the
    // texts with no line end at all.
    EXPECT_EQ(sink, (std::vector<std::string>{"a", "\r\n", "b7", "\r\n"}));
    EXPECT_EQ(logOf(temp), "ab7");
}

TEST_F(AppLogTest, LongTextsAreCutTo511Bytes)
{
    const std::string text(600, 'x');
    appLog("%s", text.c_str());
    ASSERT_EQ(sink.size(), 2u);
    EXPECT_EQ(sink[0], std::string(511, 'x'));
    // 600 bytes go in and 511 come out, in both the first sink entry and the file.
    EXPECT_EQ(logOf(temp), QByteArray(511, 'x'));
}

TEST_F(AppLogTest, ThePathIsFixedByTheFirstCall)
{
    QTemporaryDir later;
    ASSERT_TRUE(QDir(later.path()).mkdir("appState"));
    appLog("first");
    setAppDirForTest(later.path());
    appLog("second");
    EXPECT_EQ(logOf(temp), "firstsecond");
    EXPECT_TRUE(logOf(later).isEmpty());
}

TEST_F(AppLogTest, WithoutTheStateFolderTextsReachOnlyTheDebugOutput)
{
    ASSERT_TRUE(QDir(temp.filePath("appState")).removeRecursively());
    appLog("app is start");
    EXPECT_EQ(sink.front(), "app is start");
    // A missing state folder is not created for the log, so no file appears.
    EXPECT_FALSE(QDir(temp.filePath("appState")).exists());
}

TEST_F(AppLogTest, QtWarningsReachTheLogFile)
{
    installAppLogMessageHandler();
    QFile unnamed;
    const bool opened = unnamed.open(QIODevice::ReadOnly); // Qt warns: no file name
    qDebug("a debug line stays out of the log");
    // The guard is restored before the assertions, so any stray Qt message from here on still
    // fails the test.
    installQtMessageGuard();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(logOf(temp).contains("No file name specified")) << logOf(temp).constData();
    EXPECT_FALSE(logOf(temp).contains("debug line"));
}

// The program's own texts stay bare, as the log has always had them; each of Qt's
// warnings gets a line of its own, also after a text of the program or of an earlier run.
TEST_F(AppLogTest, EachQtWarningHasALineOfItsOwn)
{
    ASSERT_TRUE(writeFile("an earlier run", temp.filePath("appState/log.txt")));
    const std::string longWarning(600, 'w');
    installAppLogMessageHandler();
    qWarning("first warning");
    appLog("app is start");
    qWarning("second warning");
    qWarning("third warning");
    appLog("a");
    appLog("b");
    qWarning("%s", longWarning.c_str());
    installQtMessageGuard();
    // A newline goes before a warning only when the file does not already end in one, and a
    // newline follows every warning. The 600-byte warning is cut to 511 bytes, like appLog texts.
    EXPECT_EQ(logOf(temp).toStdString(), "an earlier run\nfirst warning\napp is start\nsecond warning\nthird warning\nab\n"
                                             + std::string(511, 'w') + "\n");
}

TEST_F(AppLogTest, AWarningInAnEmptyLogStartsItsFirstLine)
{
    installAppLogMessageHandler();
    qWarning("only warning");
    installQtMessageGuard();
    // An empty file gets no leading newline before its first warning.
    EXPECT_EQ(logOf(temp).toStdString(), "only warning\n");
}

} // namespace
