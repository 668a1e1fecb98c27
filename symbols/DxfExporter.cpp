/*
 * Exports the current plan as DXF. writeDrawing gathers the plan's entities and box, then drives
 * dxflib through the header, tables, blocks, entities and objects sections in that order. dxf and
 * dw point at the live dxflib object and writer only while writeDrawing runs, and the smaller
 * writers use them, so they must be called within it. Walls and pillars are written before the
 * furniture inserts.
 */
#include "symbols/DxfExporter.h"

#include "model/AtomicFile.h"
#include "model/HomeDocument.h"
#include "model/HomeObject.h"
#include "model/HomeWall.h"
#include "symbols/DxfTextWriter.h"

#include <QtGlobal>

#include <dl_dxf.h>

#include <list>
#include <string_view>

bool DxfExporter::exportDxf(const QString& path, QString* error)
{
    // Formatted in memory and written in one step, so a failed export leaves a former drawing whole.
    DxfTextWriter writer;
    writeDrawing(writer);
    const std::string& text = writer.text();
    QString reason;
    // fromRawData wraps the string's bytes without copying them, and the string lives past this
    // call.
    if (!writeFileAtomically(path, QByteArray::fromRawData(text.data(), qsizetype(text.size())), &reason)) {
        qWarning("Cannot open file for writing.");
        qWarning("DXF export: \"%s\": %s", qUtf8Printable(path), qUtf8Printable(reason));
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

void DxfExporter::writeDrawing(DL_WriterA& writer)
{
    HomeDocument* document = HomeDocument::current();
    std::list<HomeEntityBase*> list;
    // Without a current document the list stays empty and bounds keeps its earlier value.
    if (document) {
        document->collectEntities(list, 0);
        bounds = document->contentsRect();
    }

    DL_Dxf output;
    dxf = &output;
    dw = &writer;

    // The block for each symbol in use is written before the entities section, so every insert
    // refers to a block that already exists.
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

    // The pointers are cleared because output goes out of scope here.
    dw = nullptr;
    dxf = nullptr;
}

Vec2 DxfExporter::toDxfPoint(Vec2 p) const
{
    // maxY is the box's top edge: for a box spanning y 2 to 5, plan y 5 maps to 0 and y 2 maps to
    // 3000.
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
    // Corners in the order 0, 1, 3, 2 trace the outline, which makes 0 to 3 and 1 to 2 the
    // diagonals that writeRectCross draws.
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
    // The radius is scaled to millimetres, as toDxfPoint does for points, and the arc spans a
    // quarter turn from startAngle.
    dxf->writeArc(*dw, DL_ArcData(centre.x, centre.y, 0.0, double(radius) * 1000.0, startAngle, startAngle + 90.0f),
                  wallAttributes());
}

std::string DxfExporter::safeBlockName(const QString& name)
{
    // Control characters would break the line-based file; the others are refused in
    // table names by strict CAD readers (an imported symbol's url holds a ':').
    static const std::string_view forbidden("<>/\\\":;?*|,=`");
    QByteArray bytes = name.toLocal8Bit();
    // The check runs on single bytes after local 8-bit encoding, so bytes of multibyte characters
    // pass unchanged.
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || forbidden.find(c) != std::string_view::npos)
            c = '_';
    return bytes.toStdString();
}
