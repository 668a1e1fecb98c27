#include "model/AppFiles.h"

#include "model/AtomicFile.h"
#include "model/FileKind.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

bool refuse(const QString& path, const QString& why, QString* reason, bool exists = true)
{
    if (reason)
        *reason = why;
    else if (exists)
        qWarning("cannot read \"%s\": %s", qUtf8Printable(path), qUtf8Printable(why));
    return false;
}

QString tooLarge()
{
    return QStringLiteral("It is larger than %1 bytes").arg(maxReadFileSize);
}

// A pipe or device is never read nor waited on: the open does not block, and the kind
// is checked on the opened descriptor, so nothing can be swapped in between.
int openRegularFile(const QString& path, QString* reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        refuse(path, qt_error_string(error), reason, error != ENOENT && error != ENOTDIR);
        return -1;
    }
    struct stat info;
    QString why = ::fstat(fd, &info) != 0 ? qt_error_string(errno) : notARegularFile(info.st_mode);
    if (why.isEmpty() && info.st_size > maxReadFileSize)
        why = tooLarge();
    if (!why.isEmpty()) {
        ::close(fd);
        refuse(path, why, reason);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Compiled into the program: nothing to wait on, nothing to swap, and of a known size.
bool isResource(const QString& path)
{
    return path.startsWith(u':');
}

} // namespace

bool openFileForReading(QFile& file, QString* reason)
{
    if (isResource(file.fileName()))
        return file.open(QIODevice::ReadOnly) || refuse(file.fileName(), file.errorString(), reason, false);
    const int fd = openRegularFile(file.fileName(), reason);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(file.fileName(), file.errorString(), reason);
    }
    return true;
}

QByteArray readFile(const QString& path, QString* reason)
{
    QFile file(path);
    if (!openFileForReading(file, reason))
        return {};
    // A file may grow while it is read: the bound holds for what is read, not only for
    // the size it had.
    constexpr qint64 chunk = 64 * 1024;
    QByteArray data;
    data.reserve(file.size());
    for (;;) {
        const qsizetype start = data.size();
        data.resize(start + chunk);
        const qint64 count = file.read(data.data() + start, chunk);
        data.resize(start + std::max<qint64>(count, 0));
        if (count < 0) {
            refuse(path, file.errorString(), reason);
            return {};
        }
        if (count == 0)
            break;
        if (data.size() > maxReadFileSize) {
            refuse(path, tooLarge(), reason);
            return {};
        }
    }
    if (reason)
        reason->clear();
    return data;
}

bool writeFile(const QByteArray& data, const QString& path)
{
    return writeFileAtomically(path, data);
}

const char* appVersion()
{
    return "1.0.2";
}
