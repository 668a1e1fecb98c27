#include "model/AppFiles.h"

#include "support/ChildLimits.h"
#include "support/QtMessageGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exits with 0 when a write that outgrows the file size limit fails and leaves the file as it was.
void writeBeyondTheFileSizeLimit(const QString& path, const QByteArray& former, int size)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = writeFile(QByteArray(size, 'x'), path);
    std::_Exit(!written && readFile(path) == former ? 0 : 1);
}

class AppFilesTest : public ::testing::Test
{
protected:
    void TearDown() override { setAppDirForTest(QString()); }

    QTemporaryDir temp;
};

TEST_F(AppFilesTest, AppPathFollowsTheWorkingFolderUntilTheProgramFolderIsSet)
{
    setAppDirForTest(QString());
    EXPECT_EQ(appPath("/x"), QDir::currentPath() + "/x");
    EXPECT_EQ(appPath(QStringLiteral("/x")), QDir::currentPath() + "/x");

    initAppDir();
    EXPECT_EQ(appPath("/x"), QCoreApplication::applicationDirPath() + "/x");
    EXPECT_EQ(appPath(QStringLiteral("/appState/文件")), QCoreApplication::applicationDirPath() + "/appState/文件");

    setAppDirForTest(temp.path());
    EXPECT_EQ(appPath("/style.css"), temp.path() + "/style.css");
}

// Reads the path in this (forked) process and exits with 0 when the outcome is the
// expected one; the reason goes to standard error. A read that blocks or feeds without
// end is stopped by the alarm or the memory limit, so the test cannot hang.
void readAndExit(const QString& path, const QByteArray& content, const char* refusal)
{
    limitThisChild();
    QString reason;
    const QByteArray data = readFile(path, &reason);
    QString openReason;
    QFile file(path);
    const bool opened = openFileForReading(file, &openReason);
    std::fprintf(stderr, "reason: %s\n", qUtf8Printable(reason));
    const bool expected = refusal ? data.isEmpty() && reason.contains(QLatin1String(refusal)) && !opened
                                        && openReason == reason
                                  : data == content && reason.isEmpty() && opened;
    std::_Exit(expected ? 0 : 1);
}

// Only a regular file is read, links followed, and none larger than the bound: a named
// pipe would block the program for ever, a device like /dev/zero would feed it without end.
TEST_F(AppFilesTest, OnlyRegularFilesWithinTheBoundAreRead)
{
    ASSERT_TRUE(writeFile("abc", temp.filePath("good")));
    ASSERT_TRUE(writeFile("", temp.filePath("empty")));
    ASSERT_TRUE(QDir(temp.path()).mkdir("folder"));
    ASSERT_EQ(mkfifo(QFile::encodeName(temp.filePath("pipe")).constData(), 0600), 0);
    QFile large(temp.filePath("large"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(maxReadFileSize + 1)) << "a sparse file";
    large.close();
    ASSERT_TRUE(writeFile("", temp.filePath("largest")));
    ASSERT_TRUE(QFile::resize(temp.filePath("largest"), maxReadFileSize));

    struct Row
    {
        const char* name;
        QString target;
        const char* refusal; // null: read
        QByteArray content;
    };
    const Row rows[] = {
        {"a good file", temp.filePath("good"), nullptr, "abc"},
        {"an empty file", temp.filePath("empty"), nullptr, ""},
        {"a folder", temp.filePath("folder"), "folder", ""},
        {"a named pipe", temp.filePath("pipe"), "pipe", ""},
        {"a device without end", QStringLiteral("/dev/zero"), "device", ""},
        {"a file above the bound", temp.filePath("large"), "larger than", ""},
        {"a missing file", temp.filePath("missing"), "No such file", ""},
    };
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const Row& row : rows) {
        const QString link = temp.filePath(QStringLiteral("link to ") + QLatin1String(row.name));
        ASSERT_TRUE(QFile::link(row.target, link));
        for (const QString& path : {row.target, link}) {
            SCOPED_TRACE(path.toStdString());
            EXPECT_EXIT(readAndExit(path, row.content, row.refusal), ::testing::ExitedWithCode(0), "");
        }
    }
    EXPECT_EQ(readFile(temp.filePath("largest")).size(), maxReadFileSize) << "the bound itself is read";
}

// Readers that take no reason leave a log line for a refusal; a missing file, the
// normal case of a program file not written yet, leaves none.
TEST_F(AppFilesTest, RefusalsAreLoggedWhenNoReasonIsAsked)
{
    ASSERT_TRUE(QDir(temp.path()).mkdir("folder"));
    {
        ExpectedQtMessages expected;
        EXPECT_TRUE(readFile(temp.filePath("folder")).isEmpty());
        QFile folder(temp.filePath("folder"));
        EXPECT_FALSE(openFileForReading(folder));
        ASSERT_EQ(expected.messages().size(), 2);
        EXPECT_TRUE(expected.messages().front().contains(temp.filePath("folder"))) << qPrintable(expected.messages().front());
        EXPECT_TRUE(expected.messages().front().contains("folder, not a file")) << qPrintable(expected.messages().front());
    }
    // Any message here fails the test.
    EXPECT_TRUE(readFile(temp.filePath("missing")).isEmpty());
    EXPECT_TRUE(readFile(temp.filePath("missing/deeper")).isEmpty());
}

// The program's compiled-in files are read through the same rule.
TEST_F(AppFilesTest, CompiledInResourcesAreRead)
{
    const QString translation = QStringLiteral(":/qm/qt_zh_CN.qm");
    QFile direct(translation);
    ASSERT_TRUE(direct.open(QIODevice::ReadOnly));
    QString reason = QStringLiteral("not cleared");
    EXPECT_EQ(readFile(translation, &reason), direct.readAll());
    EXPECT_TRUE(reason.isEmpty()) << qPrintable(reason);
    EXPECT_TRUE(readFile(QStringLiteral(":/no such resource"), &reason).isEmpty());
    EXPECT_FALSE(reason.isEmpty());
}

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// A file object that cannot take the opened descriptor (it is open already) gives it back.
TEST_F(AppFilesTest, ADescriptorTheFileCannotTakeIsClosed)
{
    ASSERT_TRUE(writeFile("abc", temp.filePath("good")));
    QFile file(temp.filePath("good"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const int before = openDescriptors();
    ExpectedQtMessages alreadyOpen;
    QString reason;
    EXPECT_FALSE(openFileForReading(file, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(alreadyOpen.messages().size(), 1);
}

TEST_F(AppFilesTest, WritingReplacesTheWholeContent)
{
    const QString path = temp.filePath("data.bin");
    EXPECT_TRUE(writeFile("abcdef", path));
    EXPECT_TRUE(writeFile("xy", path));
    EXPECT_EQ(readFile(path), "xy");
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{"data.bin"}) << "no temporary left";
}

TEST_F(AppFilesTest, WritingIntoAMissingFolderFailsAndCreatesNothing)
{
    EXPECT_FALSE(writeFile("abc", temp.filePath("missing/data.bin")));
    EXPECT_FALSE(QDir(temp.filePath("missing")).exists());
    EXPECT_FALSE(writeFile("abc", temp.path())) << "a folder in the way";
}

// The disk fills up in the middle of the write: the former file stays as it was.
TEST_F(AppFilesTest, AFailedWriteLeavesTheFormerFileWhole)
{
    const QString path = temp.filePath("plan.hom");
    ASSERT_TRUE(writeFile("former", path));
    GTEST_FLAG_SET(death_test_style, "fast");
    // Larger than Qt's write buffer, and smaller: then only the final flush fails.
    for (int size : {64 * 1024, 4 * 1024})
        EXPECT_EXIT(writeBeyondTheFileSizeLimit(path, "former", size), ::testing::ExitedWithCode(0), "") << size;
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{"plan.hom"});
}

TEST(AppVersionTest, IsTheReleaseNumber)
{
    EXPECT_STREQ(appVersion(), "1.0.2");
}

} // namespace
