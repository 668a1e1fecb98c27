/*
 * Maps a stat mode to the reason the thing cannot be read or replaced as a file.
 */
#include "model/FileKind.h"

#include <sys/stat.h>

QString notARegularFile(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return QStringLiteral("It is a folder, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("It is a pipe, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("It is a socket, not a file");
    // Any kind not matched above, character and block devices among them, gets this message.
    return QStringLiteral("It is a device, not a file");
}
