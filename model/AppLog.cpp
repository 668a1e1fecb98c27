#include "model/AppLog.h"

#include "model/AppFiles.h"

#include <QFile>
#include <QtGlobal>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

std::function<void(const char*)>& debugSink()
{
    static std::function<void(const char*)> sink;
    return sink;
}

QString& logPath()
{
    static QString path;
    return path;
}

} // namespace

void debugOutput(const char* text)
{
    if (debugSink())
        debugSink()(text);
    else
        std::fputs(text, stderr);
}

void setDebugOutputSink(std::function<void(const char*)> sink)
{
    debugSink() = std::move(sink);
}

void resetAppLogPathForTest()
{
    logPath().clear();
}

namespace {

// Whether what the file holds ends a line (or it holds nothing).
bool endsALine(QFile& file)
{
    char last = '\n';
    const qint64 size = file.size();
    return size == 0 || (file.seek(size - 1) && file.read(&last, 1) == 1 && last == '\n');
}

// A text of its own line starts one, if the texts before it did not end theirs, and
// ends it; the program's own texts are written as they are.
void logText(const char* text, bool ownLine)
{
    debugOutput(text);
    debugOutput("\r\n");

    if (logPath().isEmpty())
        logPath() = appPath("/appState/log.txt");
    QFile file(logPath());
    // Unbuffered: the last byte is read back before the text is appended.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return;
    QByteArray bytes(text);
    if (ownLine)
        bytes = (endsALine(file) ? "" : "\n") + bytes + '\n';
    file.write(bytes);
}

void logQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const QByteArray text = message.toLocal8Bit();
    if (type == QtDebugMsg || type == QtInfoMsg) {
        debugOutput(text.constData());
        debugOutput("\n");
        return;
    }
    // Each warning on a line of its own, whatever the program wrote before it.
    char line[512];
    std::snprintf(line, sizeof line, "%s", text.constData());
    logText(line, true);
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

void appLog(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    logText(text, false);
}

void installAppLogMessageHandler()
{
    qInstallMessageHandler(logQtMessage);
}
