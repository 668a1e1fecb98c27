#include "model/AtomicFile.h"

#include <QSaveFile>

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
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
