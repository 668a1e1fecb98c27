#pragma once

#include "model/BoundingBox2D.h"

#include <dl_creationadapter.h>

#include <vector>

// Collects the drawing of a symbol from dxflib's reader, or from the replay of its
// XML form: lines, arcs, circles, polylines with their vertices and ellipses that lie
// outside block definitions, and the box of everything kept.
class DfxDataClass : public DL_CreationAdapter
{
public:
    // How a polyline's vertices are kept. A file keeps all it delivers (dxflib hands an
    // old-style POLYLINE a stale count); a stored symbol keeps at most its count.
    enum VertexRule { KeepAllVertices, CapAtDeclaredCount };

    explicit DfxDataClass(VertexRule rule = CapAtDeclaredCount) : m_vertexRule(rule) {}
    DfxDataClass(const DfxDataClass&) = delete;
    DfxDataClass& operator=(const DfxDataClass&) = delete;

    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addEllipse(const DL_EllipseData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void endSequence() override;

    // After a file was read: each polyline declares the vertices it really holds.
    void settleVertexCounts();

    // (cos a, -sin a) for a in degrees: the DXF point at angle 360 - a.
    static Vec2 unitVectorAtAngle(float degrees);
    // Whether a, brought into [0, 360), lies in [start, start + sweep], or does one turn on.
    static bool isAngleInSweep(float a, float start, float sweep);
    // The counter-clockwise sweep from angle1 to angle2 in degrees, in (0, 360].
    static float arcSweep(double angle1, double angle2);

    std::vector<DL_EllipseData> ellipses;
    std::vector<DL_LineData> lines;
    std::vector<DL_ArcData> arcs;
    std::vector<DL_CircleData> circles;
    std::vector<DL_PolylineData> polylines;
    std::vector<std::vector<DL_VertexData>> vertexLists;
    bool inBlock = false;
    BoundingBox2D bounds;

private:
    void extendBounds(double x, double y);

    VertexRule m_vertexRule;
    // A VERTEX belongs to the POLYLINE before it; one with none open is stray.
    bool m_polylineOpen = false;
};
