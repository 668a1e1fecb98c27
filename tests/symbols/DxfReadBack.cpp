/*
 * Collects what dxflib reads from a DXF file into public lists, so that tests can check a written
 * file. Table callbacks record names, and top-level entities are listed together with their
 * layers. Between addBlock and endBlock, m_block points at the open block, so entities in that
 * stretch only add to its count and box. A POLYLINE record opens a Polyline, and the VERTEX
 * records that follow it append to the last polyline in the list that matches whether a block is
 * open.
 */
#include "DxfReadBack.h"

#include <QFile>

#include <dl_dxf.h>

BoundingBox2D DxfReadBack::Polyline::planBox(float originX, float topY) const
{
    BoundingBox2D box;
    for (Vec2 v : vertices)
        box.extend(Vec2(v.x / 1000.0f + originX, topY - v.y / 1000.0f));
    return box;
}

bool DxfReadBack::read(const QString& path)
{
    DL_Dxf dxf;
    // The path is passed as the local 8-bit file name bytes that QFile::encodeName gives.
    return dxf.in(QFile::encodeName(path).toStdString(), this);
}

bool DxfReadBack::countInBlock()
{
    if (!m_block)
        return false;
    ++m_block->entities;
    return true;
}

void DxfReadBack::extendBlock(double x, double y, double radius)
{
    if (!m_block)
        return;
    // Adds two opposite corners of the square around the point; with radius 0 both are the point
    // itself, e.g. centre (10, 5) radius 2 adds (8, 3) and (12, 7).
    m_block->box.extend(float(x - radius), float(y - radius));
    m_block->box.extend(float(x + radius), float(y + radius));
}

void DxfReadBack::addBlock(const DL_BlockData& data)
{
    Block block;
    block.name = data.name;
    blocks.push_back(block);
    // Stays set until endBlock, so every entity callback in between counts toward this block.
    m_block = &blocks.back();
}

void DxfReadBack::addLine(const DL_LineData& data)
{
    extendBlock(data.x1, data.y1);
    extendBlock(data.x2, data.y2);
    // extendBlock does nothing outside a block, so calling it first is harmless for top-level
    // lines.
    if (countInBlock())
        return;
    lines.push_back(data);
    entityLayers.push_back(getAttributes().getLayer());
}

void DxfReadBack::addArc(const DL_ArcData& data)
{
    extendBlock(data.cx, data.cy, data.radius);
    if (countInBlock())
        return;
    arcs.push_back(data);
    entityLayers.push_back(getAttributes().getLayer());
}

void DxfReadBack::addCircle(const DL_CircleData& data)
{
    extendBlock(data.cx, data.cy, data.radius);
    // Circles are only counted inside blocks; outside they are not listed anywhere.
    countInBlock();
}

void DxfReadBack::addEllipse(const DL_EllipseData&)
{
    countInBlock();
}

void DxfReadBack::addPolyline(const DL_PolylineData& data)
{
    Polyline polyline;
    polyline.declared = data.number;
    polyline.flags = data.flags;
    polyline.layer = getAttributes().getLayer();
    if (countInBlock()) {
        blockPolylines.push_back(polyline);
        return;
    }
    polylines.push_back(polyline);
    entityLayers.push_back(polyline.layer);
}

void DxfReadBack::addVertex(const DL_VertexData& data)
{
    extendBlock(data.x, data.y);
    // Vertices go to the polyline opened last in the same context; a vertex with no polyline
    // before it is dropped.
    std::vector<Polyline>& list = m_block ? blockPolylines : polylines;
    if (list.empty())
        return;
    Polyline& polyline = list.back();
    polyline.vertices.emplace_back(float(data.x), float(data.y));
}

void DxfReadBack::addInsert(const DL_InsertData& data)
{
    if (countInBlock())
        return;
    inserts.push_back(data);
    entityLayers.push_back(getAttributes().getLayer());
}

void DxfReadBack::setVariableString(const std::string& key, const std::string& value, int)
{
    if (key == "$ACADVER")
        version = value;
}

bool DxfReadBack::polylineCountsMatch() const
{
    for (const std::vector<Polyline>* list : {&polylines, &blockPolylines})
        for (const Polyline& polyline : *list)
            if (polyline.declared != polyline.vertices.size())
                return false;
    return true;
}
