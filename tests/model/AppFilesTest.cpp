#include "model/AppFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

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

TEST_F(AppFilesTest, ReadingWhatCannotBeReadGivesNothing)
{
    EXPECT_TRUE(readFile(temp.filePath("missing")).isEmpty());
    EXPECT_TRUE(readFile(temp.path()).isEmpty()) << "a folder";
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
