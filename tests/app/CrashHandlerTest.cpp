#include "model/AppFiles.h"
#include "app/CrashHandler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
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

QByteArray waitForFile(const QString& path)
{
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    return readFile(path);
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
    }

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
        EXPECT_EQ(waitForFile(temp.filePath("launcher.args")), "updmp\n" + written[0].toUtf8() + "\n");
    }
}

TEST_F(CrashDeathTest, WithoutAWritableFolderNoReportIsWrittenAndNoLauncherStarted)
{
    const QString gone = temp.filePath("gone");
    EXPECT_EXIT(crashInDeletedFolder(gone, launcher), ::testing::KilledBySignal(SIGSEGV), "程序崩溃了");
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(temp.filePath("launcher.args")));
    EXPECT_FALSE(QFile::exists(gone));
}

// A stand-in for a program the handler starts: it records the signals it starts with
// blocked and ignored, and the crash message marker of its environment. Bash hands its
// own start state on to the commands it runs (dash would clear the blocked set).
QString writeSignalRecorder(const QTemporaryDir& folder, const QString& name)
{
    const QString path = folder.filePath(name + ".sh");
    const QString record = folder.filePath(name + ".signals");
    const QString script = QStringLiteral("#!/bin/bash\n"
                                          "grep -E '^Sig(Blk|Ign):' /proc/self/status > '%1.tmp'\n"
                                          "echo \"marker=$%2\" >> '%1.tmp'\n"
                                          "mv '%1.tmp' '%1'\n")
                               .arg(record, QLatin1String(crashNoticeVariable));
    writeFile(script.toUtf8(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QByteArray readOnceWritten(const QString& path)
{
    if (!QTest::qWaitFor([&path] { return QFile::exists(path); }, 60000))
        ADD_FAILURE() << path.toStdString() << " was not written";
    return readFile(path);
}

// The program has blocked and ignored signals of its own when it crashes; the crash
// signal is blocked too while its handler runs.
void crashWithSignalsHeld(const QString& folder, const QString& launcher, const QString& notice)
{
    if (chdir(QFile::encodeName(folder).constData()) != 0)
        std::_Exit(3);
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGUSR2);
    sigaddset(&held, SIGTERM);
    sigprocmask(SIG_BLOCK, &held, nullptr);
    std::signal(SIGUSR1, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    installCrashHandler();
    setCrashLauncherPath(QFile::encodeName(launcher).constData());
    setCrashNoticeProgram(QFile::encodeName(notice).constData());
    setCrashNoticeEnabled(true);
    writeThroughNull();
}

// The launcher and the message process are started from inside the signal handler,
// yet start as any program does: nothing blocked, nothing ignored.
TEST_F(CrashDeathTest, TheStartedProcessesBlockAndIgnoreNoSignal)
{
    const QString recordingLauncher = writeSignalRecorder(temp, "launcher");
    const QString recordingNotice = writeSignalRecorder(temp, "notice");
    EXPECT_EXIT(crashWithSignalsHeld(temp.filePath("work"), recordingLauncher, recordingNotice),
                ::testing::KilledBySignal(SIGSEGV), "程序崩溃了");
    const QByteArray clean = "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n";
    EXPECT_EQ(readOnceWritten(temp.filePath("launcher.signals")).toStdString(), (clean + "marker=\n").toStdString());
    EXPECT_EQ(readOnceWritten(temp.filePath("notice.signals")).toStdString(), (clean + "marker=1\n").toStdString());
}

// Another process sends the crash signal, and this one waits for it.
void signalledByAnotherProcess()
{
    if (fork() == 0) {
        kill(getppid(), SIGSEGV);
        std::_Exit(0);
    }
    for (;;)
        pause();
}

// A fault has an address; a signal raised by the program or sent by another process
// has none, and the report names the process that sent it instead.
TEST_F(CrashDeathTest, TheReportGivesAFaultsAddressAndASentSignalsSender)
{
    struct Case
    {
        const char* name;
        void (*crash)();
        const char* code;
        const char* address; // null: a sender is named
        bool sentByItself;
    };
    const Case cases[] = {
        {"a write through null", [] { writeThroughNull(); }, "code: 1\n", "address: 0x0\n", false},
        {"raised", [] { raise(SIGSEGV); }, "code: -6\n", nullptr, true},
        {"sent by another process", signalledByAnotherProcess, "code: 0\n", nullptr, false},
    };
    const QRegularExpression pidLine("\npid: (\\d+)\n");
    const QRegularExpression senderLine("\naddress: none, sent by process (\\d+)\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& old : dumps())
            QFile::remove(temp.filePath("work/" + old));
        EXPECT_EXIT(crashIn(temp.filePath("work"), launcher, c.crash), ::testing::KilledBySignal(SIGSEGV), "程序崩溃了");
        const QStringList written = dumps();
        ASSERT_EQ(written.size(), 1);
        const QString report = QString::fromUtf8(readFile(temp.filePath("work/" + written[0])));
        EXPECT_TRUE(report.contains(QLatin1String(c.code))) << report.left(300).toStdString();
        const QRegularExpressionMatch sender = senderLine.match(report);
        if (c.address) {
            EXPECT_TRUE(report.contains(QLatin1String(c.address))) << report.left(300).toStdString();
            EXPECT_FALSE(sender.hasMatch()) << report.left(300).toStdString();
            continue;
        }
        EXPECT_FALSE(report.contains("address: 0x")) << report.left(300).toStdString();
        ASSERT_TRUE(sender.hasMatch()) << report.left(300).toStdString();
        const QString crashed = pidLine.match(report).captured(1);
        EXPECT_EQ(sender.captured(1) == crashed, c.sentByItself) << report.left(300).toStdString();
    }
}

} // namespace
