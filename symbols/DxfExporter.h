#pragma once

#include "model/BoundingBox2D.h"
#include "model/OrientedBox2D.h"

#include <QString>

#include <list>
#include <map>
#include <string>
#include <vector>

class DL_Attributes;
class DL_Dxf;
class DL_WriterA;
class DxfSymbol;
class HomeDoor;
class HomeEntityBase;
class HomeObject;
class HomeWall;
class HomeWindow;

// Writes the current plan as a DXF R2000 drawing in millimetres with y up: walls with
// their openings, pillars, and furniture as references to one block per symbol.
// Texts are not exported. One exporter serves one export.
class DxfExporter
{
public:
    DxfExporter() = default;
    DxfExporter(const DxfExporter&) = delete;
    DxfExporter& operator=(const DxfExporter&) = delete;

    // False, with the reason in error when given, when the drawing could not be written
    // whole; a former file at path then stays as it was.
    bool exportDxf(const QString& path, QString* error = nullptr);
    // The drawing through any dxflib ASCII writer; exportDxf's writer formats into memory.
    void writeDrawing(DL_WriterA& writer);

    // The writers below serve a running export (they write through its dxf and dw).
    // Plan metres to drawing millimetres, shifted to the plan's box and mirrored.
    Vec2 toDxfPoint(Vec2 p) const;
    void writeRectOutline(const OrientedBox2D& box);
    void writeRectCross(const OrientedBox2D& box);
    void writeWall(HomeWall* wall, DL_WriterA& dw, DL_Dxf& dxf);
    void writeHeaderTablesAndBlocks(DL_WriterA& dw, DL_Dxf& dxf, const std::vector<DxfSymbol*>& symbols);

    // A name DXF can carry on one line and CAD programs take for a table entry: control
    // characters and < > / \ " : ; ? * | , = ` become "_".
    static std::string safeBlockName(const QString& name);

private:
    DL_Attributes wallAttributes() const;
    // Every symbol gets a distinct, non-empty name, in the order of the list.
    void assignBlockNames(const std::vector<DxfSymbol*>& symbols);
    std::string blockNameOf(DxfSymbol* symbol) const;
    static std::vector<DxfSymbol*> symbolsInUse(const std::list<HomeEntityBase*>& entities);
    void writeInsert(HomeObject* object);
    void writeDoor(const HomeDoor& door, Vec2 u, Vec2 start, float thickness);
    void writeWindow(const HomeWindow& window, Vec2 u, Vec2 start, float wallOffset);
    void writeArc(Vec2 hinge, float radius, float startAngle);
    void writeLine(Vec2 from, Vec2 to);

    std::string wallLayer;
    std::string objectLayer;
    std::string lineType;
    BoundingBox2D bounds;
    DL_Dxf* dxf = nullptr;
    DL_WriterA* dw = nullptr;
    std::map<const DxfSymbol*, std::string> blockNames;
};
