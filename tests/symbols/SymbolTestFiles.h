#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline QString fixturePath(const char* name)
{
    return QStringLiteral(KAVUDOR_SOURCE_DIR "/tests/symbols/fixtures/") + QString::fromUtf8(name);
}

inline bool writeTextFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}
