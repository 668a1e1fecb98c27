#include "app/AppSettings.h"

#include "model/AppFiles.h"
#include "model/AppLog.h"
#include "model/HomeDocument.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>

namespace {

void logMalformed(const char* key)
{
    // The value itself is never logged: it may be the document key.
    appLog("kavudor.ini: %s is malformed, the default is used", key);
}

QByteArray readFileKey(const QSettings& ini)
{
    if (!ini.contains("document/fileKey"))
        return AppSettings::defaultFileKey();
    static const QRegularExpression hex16(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    const QString text = ini.value("document/fileKey").toString().trimmed();
    if (!hex16.match(text).hasMatch()) {
        logMalformed("document/fileKey");
        return AppSettings::defaultFileKey();
    }
    return QByteArray::fromHex(text.toLatin1());
}

quint16 readPort(const QSettings& ini)
{
    if (!ini.contains("update/port"))
        return 80;
    bool ok = false;
    const int port = ini.value("update/port").toString().trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        logMalformed("update/port");
        return 80;
    }
    return quint16(port);
}

QString readLauncherPath(const QSettings& ini)
{
    const QString fallback = appPath("/KavudorLuancher.exe");
    if (!ini.contains("update/launcher"))
        return fallback;
    // A relative path would let the working folder choose the program that runs.
    const QString path = ini.value("update/launcher").toString().trimmed();
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        logMalformed("update/launcher");
        return fallback;
    }
    return QDir::cleanPath(path);
}

} // namespace

const AppSettings& AppSettings::instance()
{
    static const AppSettings settings(appPath("/kavudor.ini"));
    return settings;
}

AppSettings::AppSettings(const QString& iniPath)
{
    // QSettings reads only by path, whatever the path names by then: it reads a private
    // copy of the bytes the program's reading rule gave. None means every default.
    const QByteArray text = readFile(iniPath);
    QTemporaryFile copy;
    const bool copied = !text.isEmpty() && copy.open() && copy.write(text) == text.size() && copy.flush();
    if (!text.isEmpty() && !copied)
        qWarning("kavudor.ini could not be copied for reading (%s): every default is used", qPrintable(copy.errorString()));
    const QSettings ini(copied ? copy.fileName() : QString(), QSettings::IniFormat);
    m_fileKey = readFileKey(ini);
    m_updateHost = ini.value("update/host").toString().trimmed();
    m_updatePort = readPort(ini);
    m_launcherPath = readLauncherPath(ini);
}

QByteArray AppSettings::defaultFileKey()
{
    // One compiled-in key for the program and the plan file's own default.
    return HomeDocument::defaultFileKey();
}
