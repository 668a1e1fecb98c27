#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// The program folder: the working folder until initAppDir, then the executable's folder.
void initAppDir();
// Points the program folder elsewhere; an empty path means the working folder again.
void setAppDirForTest(const QString& path);

// The program folder's absolute path followed by a relative path that begins with "/".
QString appPath(const char* relativePath);
QString appPath(const QString& relativePath);

// The largest file the program reads. Plans and drawings are far smaller, and a plan is
// held in memory several times over while it is read.
constexpr qint64 maxReadFileSize = 128 * 1024 * 1024;

// Every file the program reads is opened here. Only a regular file (links followed) of
// at most maxReadFileSize bytes is opened; a pipe, folder, socket or device is refused
// without waiting on it. A resource path (":/...") opens the compiled-in file. On a
// refusal the reason is set, or, when no reason is asked for, the refusal of a path that
// exists is logged.
bool openFileForReading(QFile& file, QString* reason = nullptr);
// The whole file, read no further than maxReadFileSize bytes; empty when it is refused
// or cannot be read, with the reason as for openFileForReading (an empty reason: read).
QByteArray readFile(const QString& path, QString* reason = nullptr);
// Replaces the file atomically: on failure the former file stays whole.
bool writeFile(const QByteArray& data, const QString& path);

const char* appVersion();
