/*
 * Installs one handler for fatal signals that writes a text crash report, starts the launcher with
 * it, prints the crash message, re-runs the program to show a notice, then dies by the same
 * signal. installCrashHandler fills fixed buffers (paths, version, notice marker, UTC offset) and
 * an alternate stack before any crash; the setters may overwrite the paths and the notice switch
 * afterwards. writeCrashDump reads only these buffers. Text builds bounded strings in them, and
 * writeReport streams the header, backtrace and memory map straight to a file descriptor.
 */
#include "app/CrashHandler.h"

#include "model/AppFiles.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

extern char** environ;

const char crashMessage[] = "程序崩溃了，即将将上传崩溃数据，供技术人员分析！";
const char crashNoticeVariable[] = "KAVUDOR_CRASH_NOTICE";

// Everything the handler reads is prepared here at install time: inside the handler
// there is no allocation, no lock (localtime takes one), no stdio and no Qt.
namespace {

constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t pathCapacity = 4096;

char programPath[pathCapacity];
char launcherPath[pathCapacity];
char versionText[24];
char noticeMarker[64];
// Taken once at install; the handler adds it to UTC seconds, so a later change of offset is not
// followed.
long utcOffsetSeconds = 0;
volatile bool noticeEnabled = true;
// Set on first entry, so a second fatal signal during handling goes straight to dieBySignal.
volatile sig_atomic_t handlingCrash = 0;
// The handler runs on this stack, so a stack overflow can still be reported.
alignas(16) char alternateStack[256 * 1024];

// A bounded string builder for the handler.
class Text
{
public:
    // m_end keeps the last byte for the terminator, so the buffer is always null-terminated and
    // text beyond capacity - 1 bytes is dropped.
    Text(char* buffer, std::size_t capacity) : m_begin(buffer), m_end(buffer + capacity - 1), m_cursor(buffer)
    {
        *m_cursor = '\0';
    }

    Text& add(const char* text)
    {
        while (*text && m_cursor < m_end)
            *m_cursor++ = *text++;
        *m_cursor = '\0';
        return *this;
    }

    Text& signedNumber(long long value)
    {
        if (value < 0)
            add("-");
        // The negation is done in unsigned arithmetic: for -5 the magnitude is 2^64 - 5, and 0 -
        // that wraps back to 5.
        const auto magnitude = static_cast<unsigned long long>(value);
        return number(value < 0 ? 0ULL - magnitude : magnitude);
    }

    Text& number(unsigned long long value, unsigned base = 10, int width = 0)
    {
        // Digits are gathered least significant first and copied out in reverse, with zeros padded
        // up to width: number(7, 10, 2) gathers '7', '0' and writes "07".
        char digits[24];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value != 0);
        while (count < width)
            digits[count++] = '0';
        while (count > 0 && m_cursor < m_end)
            *m_cursor++ = digits[--count];
        *m_cursor = '\0';
        return *this;
    }

    const char* data() const { return m_begin; }
    std::size_t size() const { return std::size_t(m_cursor - m_begin); }

private:
    char* m_begin;
    char* m_end;
    char* m_cursor;
};

void writeAll(int fd, const char* data, std::size_t size)
{
    // Retries on EINTR and continues after a partial write; any other error, or a zero-byte write,
    // ends quietly, since nothing can be reported from here.
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= std::size_t(written);
    }
}

void writeText(int fd, const Text& text)
{
    writeAll(fd, text.data(), text.size());
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

void copyFile(const char* path, int fd)
{
    const int source = open(path, O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened leaves its section of the report empty.
    if (source < 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(source, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        writeAll(fd, buffer, std::size_t(count));
    }
    close(source);
}

void writeReport(int fd, int signal, const siginfo_t* info)
{
    // One fixed buffer for the header; text past its 511 bytes is cut off.
    char buffer[512];
    Text header(buffer, sizeof buffer);
    header.add("Kavudor crash report\nversion: ").add(versionText);
    header.add("\nsignal: ").add(signalName(signal)).add(" (").number(unsigned(signal)).add(")");
    header.add("\ncode: ").signedNumber(info->si_code);
    // Only a fault has an address; a signal sent with kill, raise or abort has a sender.
    if (info->si_code > 0)
        header.add("\naddress: 0x").number(reinterpret_cast<unsigned long long>(info->si_addr), 16);
    else
        header.add("\naddress: none, sent by process ").number(unsigned(info->si_pid));
    header.add("\npid: ").number(unsigned(getpid())).add("\ntid: ").number(unsigned(gettid()));
    header.add("\n\nbacktrace:\n");
    writeText(fd, header);

    void* frames[64];
    // backtrace_symbols_fd writes straight to the descriptor, with no allocation of a symbol
    // array.
    backtrace_symbols_fd(frames, backtrace(frames, 64), fd);

    // 13 is the length of the literal without its terminator.
    writeAll(fd, "\nmemory map:\n", 13);
    copyFile("/proc/self/maps", fd);
}

// The child of a signal handler inherits the handler's blocked signals, the crash
// signal among them, and every disposition: it starts afresh before it runs anything.
void resetSignals()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal)
        sigaction(signal, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// A detached child in its own session, so it outlives the crashing process.
void startProcess(const char* path, char* const argv[], char* const envp[])
{
    // _Fork runs no atfork handlers; the parent returns at once, and a failed fork starts nothing.
    if (_Fork() == 0) {
        resetSignals();
        setsid();
        execve(path, argv, envp);
        // Reached only when execve fails, so the child never runs on in the crashed program's
        // code.
        _exit(127);
    }
}

void startLauncher(const char* dumpName)
{
    // An empty path, or one cleared by copyPath or by a relative setting, starts nothing.
    if (launcherPath[0] != '/')
        return;
    char* const argv[] = {launcherPath, const_cast<char*>("updmp"), const_cast<char*>(dumpName), nullptr};
    startProcess(launcherPath, argv, environ);
}

void startNotice()
{
    char* envp[512];
    std::size_t count = 0;
    // Stops two entries short of the array so that the marker and the closing null always fit;
    // further variables are dropped.
    for (char** variable = environ; variable && *variable && count + 2 < std::size(envp); ++variable)
        envp[count++] = *variable;
    envp[count++] = noticeMarker;
    envp[count] = nullptr;
    char* const argv[] = {programPath, nullptr};
    startProcess(programPath, argv, envp);
}

void dieBySignal(int signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigaction(signal, &action, nullptr);
    // Still blocked inside the handler: delivered, with the default action, on return.
    raise(signal);
}

void writeCrashDump(int signal, siginfo_t* info, void*)
{
    // A fatal signal that arrives while the report is being made ends the process at once.
    if (handlingCrash) {
        dieBySignal(signal);
        return;
    }
    handlingCrash = 1;

    std::tm now = {};
    // localtime is not used here; the offset saved at install turns UTC seconds into local ones.
    splitEpochSeconds(static_cast<long long>(time(nullptr)) + utcOffsetSeconds, now);
    char name[dumpNameCapacity];
    formatDumpName(now, versionText, name);

    // A relative name, so the report lands in the current working folder.
    const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        writeReport(fd, signal, info);
        close(fd);
        // The launcher is started only when the report file could be opened.
        startLauncher(name);
    }

    // sizeof - 1 leaves out the string's terminating null.
    writeAll(STDERR_FILENO, crashMessage, sizeof crashMessage - 1);
    writeAll(STDERR_FILENO, "\n", 1);
    // Starts the notice process only while setCrashNoticeEnabled has left the switch on.
    if (noticeEnabled)
        startNotice();
    dieBySignal(signal);
}

void copyPath(const char* path, char* target)
{
    const std::size_t length = std::strlen(path);
    // A cut path would name another program: keep none instead.
    if (length >= pathCapacity) {
        target[0] = '\0';
        return;
    }
    std::memcpy(target, path, length + 1);
}

void preparePaths()
{
    // readlink does not terminate the path; on failure it returns -1 and the path becomes empty.
    const ssize_t length = readlink("/proc/self/exe", programPath, pathCapacity - 1);
    programPath[length > 0 ? length : 0] = '\0';
    char folder[pathCapacity];
    // The whole buffer is copied, so folder stays terminated even when programPath is empty.
    std::memcpy(folder, programPath, pathCapacity);
    // Cutting at the last slash leaves the program's folder for the default launcher path.
    if (char* slash = std::strrchr(folder, '/'))
        *slash = '\0';
    Text launcher(launcherPath, pathCapacity);
    launcher.add(folder).add("/KavudorLuancher.exe");
}

} // namespace

void installCrashHandler()
{
    preparePaths();
    // versionText holds 23 characters; a longer version is cut.
    Text(versionText, sizeof versionText).add(appVersion());
    Text(noticeMarker, sizeof noticeMarker).add(crashNoticeVariable).add("=1");

    const time_t now = time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    // tm_gmtoff is seconds east of UTC, the amount added to UTC in writeCrashDump.
    utcOffsetSeconds = local.tm_gmtoff;

    // backtrace loads libgcc on its first call, which allocates: do that now.
    void* frame[1];
    // Loading libgcc here keeps that allocation out of the handler.
    backtrace(frame, 1);

    stack_t stack = {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    // The alternate stack is used only by handlers installed with SA_ONSTACK, as below.
    sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_sigaction = writeCrashDump;
    // SA_SIGINFO supplies the siginfo that writeReport reads; SA_RESETHAND restores the default
    // action on entry, so the same signal raised inside the handler kills the process.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : crashSignals)
        sigaction(signal, &action, nullptr);
}

void setCrashLauncherPath(const char* path)
{
    copyPath(path, launcherPath);
}

void setCrashNoticeEnabled(bool enabled)
{
    noticeEnabled = enabled;
}

void setCrashNoticeProgram(const char* path)
{
    copyPath(path, programPath);
}

void formatDumpName(const std::tm& time, const char* version, char* name)
{
    Text text(name, dumpNameCapacity);
    // Month and day are counted from 0 and 1 in std::tm: tm_mon 0 is written "01", and an hour of
    // 9 is written "09".
    text.add("KAVU_").number(unsigned(time.tm_year + 1900), 10, 4).number(unsigned(time.tm_mon + 1), 10, 2);
    text.number(unsigned(time.tm_mday), 10, 2).add("-").number(unsigned(time.tm_hour), 10, 2);
    text.number(unsigned(time.tm_min), 10, 2).number(unsigned(time.tm_sec), 10, 2);
    text.add("_").add(version).add(".dmp");
}

void splitEpochSeconds(long long seconds, std::tm& time)
{
    // Division truncates toward zero, so negative seconds are corrected: -1 gives days -1 and rest
    // 86399, which is 23:59:59.
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    time.tm_hour = int(rest / 3600);
    time.tm_min = int(rest % 3600 / 60);
    time.tm_sec = int(rest % 60);

    // Days to civil date, counting from 0000-03-01 so that the leap day ends a year.
    const long long shifted = days + 719468;
    // Floor division, so days before the shift point fall into a negative era.
    const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const long long dayOfEra = shifted - era * 146097;
    // Day 0 traces to shifted 719468, era 4, dayOfEra 135080, yearOfEra 369 and dayOfYear 306.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    // monthIndex 0 is March; indexes 10 and 11 are January and February, which belong to the
    // following year, hence the +1 below. Day 0 gives monthIndex 10, month 1, tm_year 70 and
    // tm_mday 1.
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    time.tm_year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0) - 1900);
    time.tm_mon = int(month - 1);
    time.tm_mday = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
}
