#include "model/AtomicFile.h"

#include "model/FileKind.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

// Why the thing at path (links followed) is no file to replace; empty when it is a
// regular file or nothing is there.
QString notARegularFile(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    return ::notARegularFile(info.st_mode);
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    // A folder, pipe or device is never replaced by a plain file, nor written into:
    // a pipe without a reader would block the program.
    const QString refusal = notARegularFile(path);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    // Unbuffered: QSaveFile's commit does not notice a failure of the final buffer
    // flush, so a short write must show at write(). Without a commit the temporary
    // file is discarded.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && file.write(data) == data.size() && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}
