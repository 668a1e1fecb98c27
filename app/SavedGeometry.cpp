/*
 * Parses and rewrites the byte layout of QWidget::saveGeometry with QDataStream at the Qt 4.0
 * stream version. readFields checks the magic and the major version, reads the fields that version
 * has, and keeps any later bytes untouched in rest. writeFields writes them back in the same
 * order. read and withNormal both go through readFields, so bytes that fail its checks are
 * rejected by read and returned unchanged by withNormal.
 */
#include "app/SavedGeometry.h"

#include <QDataStream>
#include <QIODevice>

namespace {

const quint32 magicNumber = 0x1D9D0CB;

// The fields of Qt's format, versions 1 to 3; later versions add fields at the end.
struct Fields
{
    quint16 majorVersion = 0;
    quint16 minorVersion = 0;
    QRect frameGeometry;
    QRect normalGeometry;
    qint32 screenNumber = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    qint32 screenWidth = 0;
    QRect geometry;
    QByteArray rest;
};

std::optional<Fields> readFields(const QByteArray& saved)
{
    QDataStream stream(saved);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    Fields fields;
    stream >> magic >> fields.majorVersion >> fields.minorVersion;
    // Major version 0, a wrong magic, or bytes too short for the header all count as not a saved
    // geometry.
    if (stream.status() != QDataStream::Ok || magic != magicNumber || fields.majorVersion < 1)
        return std::nullopt;
    stream >> fields.frameGeometry >> fields.normalGeometry >> fields.screenNumber >> fields.maximized
        >> fields.fullScreen;
    if (fields.majorVersion > 1)
        stream >> fields.screenWidth;
    if (fields.majorVersion > 2)
        stream >> fields.geometry;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    // Bytes after the known fields are copied as they are, so writeFields can append them and
    // fields of later versions survive.
    fields.rest = saved.mid(int(stream.device()->pos()));
    return fields;
}

QByteArray writeFields(const Fields& fields)
{
    QByteArray saved;
    QDataStream stream(&saved, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << magicNumber << fields.majorVersion << fields.minorVersion << fields.frameGeometry
           << fields.normalGeometry << fields.screenNumber << fields.maximized << fields.fullScreen;
    if (fields.majorVersion > 1)
        stream << fields.screenWidth;
    if (fields.majorVersion > 2)
        stream << fields.geometry;
    return saved + fields.rest;
}

} // namespace

std::optional<SavedGeometry> SavedGeometry::read(const QByteArray& saved)
{
    const std::optional<Fields> fields = readFields(saved);
    if (!fields)
        return std::nullopt;
    SavedGeometry result;
    // Full screen also counts as maximised.
    result.maximised = fields->maximized || fields->fullScreen;
    // The window has no frame: its geometry is its frame's. Before version 3 only the
    // normal rectangle says where the window itself was.
    const bool hasGeometry = fields->majorVersion > 2 && !result.maximised;
    // Example: an unmaximised version 3 record gives geometry; the same record maximised gives
    // normalGeometry, as does any version 1 or 2 record.
    result.normal = hasGeometry ? fields->geometry : fields->normalGeometry;
    // An invalid rectangle, such as one of zero width, makes the whole result none.
    if (!result.normal.isValid())
        return std::nullopt;
    return result;
}

QByteArray SavedGeometry::withNormal(const QByteArray& saved, const QRect& normal, bool maximised)
{
    std::optional<Fields> fields = readFields(saved);
    if (!fields)
        return saved;
    fields->normalGeometry = normal;
    fields->maximized = maximised ? 1 : 0;
    // When maximised, the frame and geometry fields keep their saved rectangles and only the
    // normal one changes.
    if (!maximised) {
        fields->frameGeometry = normal;
        fields->geometry = normal;
    }
    return writeFields(*fields);
}
