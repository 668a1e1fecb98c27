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

void appLog(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);

    debugOutput(text);
    debugOutput("\r\n");

    if (logPath().isEmpty())
        logPath() = appPath("/appState/log.txt");
    QFile file(logPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(text);
}

namespace {

void logQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const QByteArray text = message.toLocal8Bit();
    if (type == QtDebugMsg || type == QtInfoMsg) {
        debugOutput(text.constData());
        debugOutput("\n");
        return;
    }
    appLog("%s", text.constData());
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

void installAppLogMessageHandler()
{
    qInstallMessageHandler(logQtMessage);
}
