#pragma once

#include <QByteArray>
#include <QString>

// Settings from "kavudor.ini" beside the program. A missing or malformed value falls
// back to its default.
class AppSettings
{
public:
    // Read once, from the program folder, on first use (after initAppDir).
    static const AppSettings& instance();

    explicit AppSettings(const QString& iniPath);

    // The 8-byte key of .hom documents; the compiled-in one keeps existing files readable.
    static QByteArray defaultFileKey();

    QByteArray fileKey() const { return m_fileKey; }
    // Empty: no version request is made.
    QString updateHost() const { return m_updateHost; }
    quint16 updatePort() const { return m_updatePort; }
    // Always an absolute path.
    QString launcherPath() const { return m_launcherPath; }

private:
    QByteArray m_fileKey;
    QString m_updateHost;
    quint16 m_updatePort = 80;
    QString m_launcherPath;
};
