// A symbol's drawing written back out as the contents of a DXF block.
#include "symbols/DxfSymbol.h"

#include "symbols/DfxDataClass.h"

#include <dl_dxf.h>

void DxfSymbol::writeToDxfBlock(DL_Dxf& dxf, DL_WriterA& dw, const DL_Attributes& attributes) const
{
    for (DL_LineData line : m_data->lines) {
        toLocal(line.x1, line.y1);
        toLocal(line.x2, line.y2);
        dxf.writeLine(dw, line, attributes);
    }
    for (DL_ArcData arc : m_data->arcs) {
        toLocal(arc.cx, arc.cy);
        dxf.writeArc(dw, arc, attributes);
    }
    for (DL_CircleData circle : m_data->circles) {
        toLocal(circle.cx, circle.cy);
        dxf.writeCircle(dw, circle, attributes);
    }
    for (std::size_t i = 0; i < m_data->polylines.size(); ++i) {
        const std::vector<DL_VertexData>& vertices = m_data->vertexLists[i];
        // An LWPOLYLINE's count must be the vertices that follow it; one without any is nothing.
        if (vertices.empty())
            continue;
        DL_PolylineData header = m_data->polylines[i];
        header.number = unsigned(vertices.size());
        dxf.writePolyline(dw, header, attributes);
        for (DL_VertexData vertex : vertices) {
            toLocal(vertex.x, vertex.y);
            dxf.writeVertex(dw, vertex);
        }
        dxf.writePolylineEnd(dw);
    }
    for (DL_EllipseData ellipse : m_data->ellipses) {
        toLocal(ellipse.cx, ellipse.cy);
        dxf.writeEllipse(dw, ellipse, attributes);
    }
}
