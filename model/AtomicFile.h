#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file's whole content, or leaves the former file untouched and returns
// false (with the reason in error, when given). A link is followed: the file it names
// gets the content and the link stays. A folder, pipe, socket or device at path (or
// named by a link there) is refused.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);
