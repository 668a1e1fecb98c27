#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file's whole content, or leaves the former file untouched and returns
// false (with the reason in error, when given).
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);
