#include "model/AppFiles.h"
#include "app/CrashHandler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(CrashHandlerTest, DumpNamesCarryTheLocalTimeAndTheVersion)
{
    std::tm time = {};
    time.tm_year = 2018 - 1900;
    time.tm_mon = 5;
    time.tm_mday = 28;
    time.tm_hour = 9;
    time.tm_min = 30;
    time.tm_sec = 5;
    char name[dumpNameCapacity];
    formatDumpName(time, "1.0.2", name);
    EXPECT_STREQ(name, "KAVU_20180628-093005_1.0.2.dmp");

    const std::string longVersion(200, 'v');
    formatDumpName(time, longVersion.c_str(), name);
    EXPECT_EQ(std::string(name).size(), dumpNameCapacity - 1) << "cut to the buffer";
}

TEST(CrashHandlerTest, EpochSecondsSplitLikeTheCLibrary)
{
    const long long cases[] = {
        0,          // 1970-01-01 00:00:00
        1530178205, // 2018-06-28 09:30:05
        951782400,  // 2000-02-29, a leap day of a century year
        978307199,  // 2000-12-31 23:59:59
        4107542399, // 2100-02-28 23:59:59, no leap day that year
        -1,         // 1969-12-31 23:59:59
    };
    for (long long seconds : cases) {
        const time_t t = time_t(seconds);
        std::tm expected = {};
        gmtime_r(&t, &expected);
        std::tm actual = {};
        splitEpochSeconds(seconds, actual);
        EXPECT_EQ(actual.tm_year, expected.tm_year) << seconds;
        EXPECT_EQ(actual.tm_mon, expected.tm_mon) << seconds;
        EXPECT_EQ(actual.tm_mday, expected.tm_mday) << seconds;
        EXPECT_EQ(actual.tm_hour, expected.tm_hour) << seconds;
        EXPECT_EQ(actual.tm_min, expected.tm_min) << seconds;
        EXPECT_EQ(actual.tm_sec, expected.tm_sec) << seconds;
    }
}

// Kept out of the compiler's and the sanitizers' reach, so that the fault is the processor's own.
int* volatile nullTarget = nullptr;

__attribute__((noinline, no_sanitize("address", "undefined"))) void writeThroughNull()
{
    *nullTarget = 1;
}

volatile int recursionLimit = 1 << 30;

__attribute__((noinline, no_sanitize("address", "undefined"))) int recurseForever(int depth)
{
    if (depth > recursionLimit)
        return 0;
    volatile char frame[512];
    frame[depth % 512] = char(depth);
    return recurseForever(depth + 1) + frame[0];
}

void crashIn(const QString& folder, const QString& launcher, void (*crash)())
{
    if (chdir(QFile::encodeName(folder).constData()) != 0)
        std::_Exit(3);
    setCrashNoticeEnabled(false);
    installCrashHandler();
    setCrashLauncherPath(QFile::encodeName(launcher).constData());
    crash();
}

// The working folder is removed before the crash, so the report cannot be created.
void crashInDeletedFolder(const QString& folder, const QString& launcher)
{
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), 0755) != 0 || chdir(path.constData()) != 0 || rmdir(path.constData()) != 0)
        std::_Exit(3);
    setCrashNoticeEnabled(false);
    installCrashHandler();
    setCrashLauncherPath(QFile::encodeName(launcher).constData());
    writeThroughNull();
}

// A stand-in launcher that records its arguments, one a line.
QString writeLauncher(const QTemporaryDir& folder)
{
    const QString path = folder.filePath("launcher.sh");
    const QString args = folder.filePath("launcher.args");
    writeFile(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp'\nmv '%1.tmp' '%1'\n").arg(args).toUtf8(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Until every process the crashes started has ended. This process adopts them when the
// crashed one dies (it is their subreaper), so their end is an event it can wait for.
void waitForAdoptedChildren()
{
    QDeadlineTimer deadline(120000);
    for (;;) {
        const pid_t ended = waitpid(-1, nullptr, WNOHANG);
        if (ended < 0)
            return;
        if (ended == 0 && deadline.hasExpired()) {
            ADD_FAILURE() << "a process the crash started did not end";
            return;
        }
        if (ended == 0)
            QThread::msleep(10);
    }
}

class CrashDeathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The child is a fork of this process, so it sees this test's folders.
        GTEST_FLAG_SET(death_test_style, "fast");
        ASSERT_TRUE(QDir(temp.path()).mkdir("work"));
        launcher = writeLauncher(temp);
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    }

    void TearDown() override { prctl(PR_SET_CHILD_SUBREAPER, 0); }

    QStringList dumps() const
    {
        return QDir(temp.filePath("work")).entryList({"KAVU_*_1.0.2.dmp"}, QDir::Files);
    }

    QTemporaryDir temp;
    QString launcher;
};

TEST_F(CrashDeathTest, ACrashLeavesAReportStartsTheLauncherAndDiesByItsSignal)
{
    struct Case
    {
        const char* name;
        void (*crash)();
        int signal;
    };
    const Case cases[] = {
        {"null write", [] { writeThroughNull(); }, SIGSEGV},
        {"stack overflow", [] { recurseForever(0); }, SIGSEGV},
        {"abort", [] { std::abort(); }, SIGABRT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& old : dumps())
            QFile::remove(temp.filePath("work/" + old));
        QFile::remove(temp.filePath("launcher.args"));

        const QString work = temp.filePath("work");
        EXPECT_EXIT(crashIn(work, launcher, c.crash), ::testing::KilledBySignal(c.signal), "程序崩溃了");

        const QStringList written = dumps();
        ASSERT_EQ(written.size(), 1);
        EXPECT_TRUE(QRegularExpression("^KAVU_\\d{8}-\\d{6}_1\\.0\\.2\\.dmp$").match(written[0]).hasMatch());
        const QByteArray report = readFile(temp.filePath("work/" + written[0]));
        EXPECT_TRUE(report.contains(QByteArray("signal: ") + (c.signal == SIGSEGV ? "SIGSEGV" : "SIGABRT")));
        EXPECT_TRUE(report.contains("version: 1.0.2"));
        EXPECT_TRUE(QRegularExpression("backtrace:\n.*\\[0x[0-9a-f]+\\]\n").match(QString::fromUtf8(report)).hasMatch());
        EXPECT_TRUE(report.contains("memory map:\n"));
        waitForAdoptedChildren();
        EXPECT_EQ(readFile(temp.filePath("launcher.args")), "updmp\n" + written[0].toUtf8() + "\n");
    }
}

TEST_F(CrashDeathTest, WithoutAWritableFolderNoReportIsWrittenAndNoLauncherStarted)
{
    const QString gone = temp.filePath("gone");
    EXPECT_EXIT(crashInDeletedFolder(gone, launcher), ::testing::KilledBySignal(SIGSEGV), "程序崩溃了");
    waitForAdoptedChildren();
    EXPECT_FALSE(QFile::exists(temp.filePath("launcher.args")));
    EXPECT_FALSE(QFile::exists(gone));
}

} // namespace
