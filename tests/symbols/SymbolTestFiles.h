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

// A whole DXF file whose ENTITIES section holds the given groups.
inline QByteArray dxfWithEntities(const QByteArray& entities)
{
    return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

// A LINE and a CIRCLE record, given their numbers as the file spells them.
inline QByteArray dxfLine(const char* x1, const char* y1, const char* x2, const char* y2)
{
    return QByteArray("0\nLINE\n10\n") + x1 + "\n20\n" + y1 + "\n11\n" + x2 + "\n21\n" + y2 + "\n";
}

inline QByteArray dxfCircle(const char* cx, const char* cy, const char* radius)
{
    return QByteArray("0\nCIRCLE\n10\n") + cx + "\n20\n" + cy + "\n40\n" + radius + "\n";
}
