#include "symbols/DxfExporter.h"

#include "model/HomeDocument.h"
#include "model/HomeObject.h"
#include "model/HomeWall.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtGlobal>

#include <dl_dxf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>

namespace {

// dxflib hides its stream, so a failed write shows only as a missing end of file.
bool endsWithEof(const QString& path)
{
    QFile file(path);
    const QByteArray eof("\nEOF\n");
    if (!file.open(QIODevice::ReadOnly) || file.size() < eof.size() || !file.seek(file.size() - eof.size()))
        return false;
    return file.read(eof.size()) == eof;
}

bool isComplete(const QString& written, const QString& target)
{
    if (endsWithEof(written))
        return true;
    qWarning("DXF export: \"%s\" was not written completely", qUtf8Printable(target));
    return false;
}

// A new, empty file beside `target` for dxflib to fill. QFile creates it as the target
// would have been created (0666 less the umask), where QTemporaryFile would give 0600.
QString createSiblingFile(const QString& target)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const quint32 tag = QRandomGenerator::global()->generate();
        const QString name = target + QStringLiteral(".%1.tmp").arg(tag, 8, 16, QLatin1Char('0'));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!file.exists())
            break; // the folder refuses, not a clash of names
    }
    return QString();
}

} // namespace

bool DxfExporter::exportDxf(const QString& path)
{
    const QFileInfo given(path);
    // Through a link to the file it names, as writing in place did.
    const QString canonical = given.isSymLink() ? given.canonicalFilePath() : QString();
    const QFileInfo target(given.isSymLink() ? (canonical.isEmpty() ? given.symLinkTarget() : canonical) : path);
    // A device or pipe is written in place: a rename would replace it, and it holds no drawing to keep.
    if (target.exists() && !target.isFile() && !target.isDir())
        return writeDrawing(target.filePath()) && isComplete(target.filePath(), target.filePath());

    // Written beside the target and renamed over it once complete, so a failed export
    // leaves a former drawing whole.
    const QString temporary = createSiblingFile(target.filePath());
    if (temporary.isEmpty()) {
        qWarning("Cannot open file for writing.");
        return false;
    }
    if (target.exists())
        QFile::setPermissions(temporary, target.permissions());
    bool done = writeDrawing(temporary) && isComplete(temporary, target.filePath());
    // std::rename, unlike QFile::rename, replaces the target in one step.
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target.filePath());
    if (done && std::rename(from.constData(), to.constData()) != 0) {
        qWarning("DXF export: \"%s\" could not be replaced (%s)", qUtf8Printable(target.filePath()),
                 std::strerror(errno));
        done = false;
    }
    if (!done)
        QFile::remove(temporary);
    return done;
}

bool DxfExporter::writeDrawing(const QString& path)
{
    HomeDocument* document = HomeDocument::current();
    std::list<HomeEntityBase*> list;
    if (document) {
        document->collectEntities(list, 0);
        bounds = document->contentsRect();
    }

    auto output = std::make_unique<DL_Dxf>();
    std::unique_ptr<DL_WriterA> writer(output->out(QFile::encodeName(path).constData(), DL_Codes::AC1015));
    if (!writer) {
        qWarning("Cannot open file for writing.");
        return false;
    }
    dxf = output.get();
    dw = writer.get();

    writeHeaderTablesAndBlocks(*dw, *dxf, symbolsInUse(list));
    dw->sectionEntities();
    for (HomeEntityBase* entity : list) {
        if (entity->typeId() == TypeHomeWall) {
            writeWall(static_cast<HomeWall*>(entity), *dw, *dxf);
        } else if (entity->typeId() == TypeHomePillar) {
            const OrientedBox2D outline = entity->outline();
            writeRectOutline(outline);
            writeRectCross(outline);
        }
    }
    for (HomeEntityBase* entity : list)
        if (entity->typeId() == TypeHomeObject)
            writeInsert(static_cast<HomeObject*>(entity));
    dw->sectionEnd();
    dxf->writeObjects(*dw, "");
    dxf->writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();

    dw = nullptr;
    dxf = nullptr;
    writer.reset();
    return true;
}

Vec2 DxfExporter::toDxfPoint(Vec2 p) const
{
    const float maxY = bounds.min.y + bounds.size().y;
    return Vec2((p.x - bounds.min.x) * 1000.0f, (maxY - p.y) * 1000.0f);
}

DL_Attributes DxfExporter::wallAttributes() const
{
    return DL_Attributes(wallLayer, 0, -1, lineType, 1.0);
}

void DxfExporter::writeRectOutline(const OrientedBox2D& box)
{
    const std::array<Vec2, 4> c = box.corners();
    dxf->writePolyline(*dw, DL_PolylineData(4, 0, 0, 1), wallAttributes());
    for (int i : {0, 1, 3, 2}) {
        const Vec2 p = toDxfPoint(c[i]);
        dxf->writeVertex(*dw, DL_VertexData(p.x, p.y, 0.0, 0.0));
    }
    dxf->writePolylineEnd(*dw);
}

void DxfExporter::writeRectCross(const OrientedBox2D& box)
{
    const std::array<Vec2, 4> c = box.corners();
    writeLine(c[0], c[3]);
    writeLine(c[1], c[2]);
}

void DxfExporter::writeLine(Vec2 from, Vec2 to)
{
    const Vec2 a = toDxfPoint(from);
    const Vec2 b = toDxfPoint(to);
    dxf->writeLine(*dw, DL_LineData(a.x, a.y, 0.0, b.x, b.y, 0.0), wallAttributes());
}

void DxfExporter::writeArc(Vec2 hinge, float radius, float startAngle)
{
    const Vec2 centre = toDxfPoint(hinge);
    dxf->writeArc(*dw, DL_ArcData(centre.x, centre.y, 0.0, double(radius) * 1000.0, startAngle, startAngle + 90.0f),
                  wallAttributes());
}

std::string DxfExporter::safeBlockName(const QString& name)
{
    QByteArray bytes = name.toLocal8Bit();
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '_';
    return bytes.toStdString();
}
