#pragma once

#include <QByteArray>
#include <QString>

// The program folder: the working folder until initAppDir, then the executable's folder.
void initAppDir();
// Points the program folder elsewhere; an empty path means the working folder again.
void setAppDirForTest(const QString& path);

// The program folder's absolute path followed by a relative path that begins with "/".
QString appPath(const char* relativePath);
QString appPath(const QString& relativePath);

// The whole file, or empty when it cannot be read.
QByteArray readFile(const QString& path);
// Replaces the file atomically: on failure the former file stays whole.
bool writeFile(const QByteArray& data, const QString& path);

const char* appVersion();
