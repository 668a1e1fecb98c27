#include "model/AppFiles.h"

#include "model/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QDir& appDir()
{
    // An empty path stands for the working folder, whatever it is at the time of use.
    static QDir dir{QString()};
    return dir;
}

} // namespace

void initAppDir()
{
    appDir() = QDir(QCoreApplication::applicationDirPath());
}

void setAppDirForTest(const QString& path)
{
    appDir() = QDir(path);
}

QString appPath(const char* relativePath)
{
    return appPath(QString::fromLocal8Bit(relativePath));
}

QString appPath(const QString& relativePath)
{
    return appDir().absolutePath() + relativePath;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeFile(const QByteArray& data, const QString& path)
{
    return writeFileAtomically(path, data);
}

const char* appVersion()
{
    return "1.0.2";
}
