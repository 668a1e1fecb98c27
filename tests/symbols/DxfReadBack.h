#pragma once

#include "model/BoundingBox2D.h"

#include <dl_creationadapter.h>

#include <QString>

#include <string>
#include <vector>

// A DXF file as dxflib reads it back: tables, blocks, and the entities outside blocks.
class DxfReadBack : public DL_CreationAdapter
{
public:
    struct Polyline
    {
        unsigned declared = 0;
        int flags = 0;
        std::string layer;
        std::vector<Vec2> vertices;
        // The vertices' box, turned back into plan metres of a plan whose box starts
        // at `origin` x and ends at `top` y.
        BoundingBox2D planBox(float originX, float topY) const;
    };
    struct Block
    {
        std::string name;
        int entities = 0;
        // Of line ends, vertices, and circles and arcs as full circles.
        BoundingBox2D box;
    };

    // False when dxflib cannot open the file.
    bool read(const QString& path);

    void addLayer(const DL_LayerData& data) override { layers.push_back(data.name); }
    void addLinetype(const DL_LinetypeData& data) override { lineTypes.push_back(data.name); }
    void addTextStyle(const DL_StyleData& data) override { styles.push_back(data.name); }
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override { m_block = nullptr; }
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addEllipse(const DL_EllipseData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void addInsert(const DL_InsertData& data) override;
    void setVariableString(const std::string& key, const std::string& value, int) override;
    using DL_CreationAdapter::setVariableString;

    // True when every polyline, in blocks too, declares exactly the vertices it has.
    bool polylineCountsMatch() const;

    std::string version;
    std::vector<std::string> layers;
    std::vector<std::string> lineTypes;
    std::vector<std::string> styles;
    std::vector<Block> blocks;
    std::vector<Polyline> polylines;
    std::vector<Polyline> blockPolylines;
    std::vector<DL_LineData> lines;
    std::vector<DL_ArcData> arcs;
    std::vector<DL_InsertData> inserts;
    std::vector<std::string> entityLayers;

private:
    // Entities inside a block count for it and are not listed with the drawing's.
    bool countInBlock();
    void extendBlock(double x, double y, double radius = 0);

    Block* m_block = nullptr;
};
