#pragma once

#include "model/PlanSymbol.h"
#include "model/PropertyXml.h"

#include <QString>

#include <optional>

class DL_Attributes;
class DL_Dxf;
class DL_WriterA;
class DfxDataClass;
class QPainter;
class QTransform;

// A furniture symbol: the drawing of a DXF file in millimetres, and its url.
class DxfSymbol : public PlanSymbol
{
public:
    // Reads a DXF file; a file that cannot be read gives an empty symbol and says so
    // on standard output and in the log.
    explicit DxfSymbol(const QString& dxfPath);
    // Rebuilds a stored symbol from its "DxfSymbol" element.
    explicit DxfSymbol(const XmlNode* element);
    ~DxfSymbol() override;

    const BoundingBox2D& boundingBox() const override;
    QString url() const override { return m_url; }
    void setUrl(const QString& url) { m_url = url; }
    // Whether the file this symbol was read from could not be read as a DXF drawing.
    bool readFailed() const { return m_readFailed; }
    // Whether anything kept is drawn larger than a point: lines that end where they start
    // (in whole drawing units, as they are drawn), curves without radius or axis and
    // polylines on one spot leave nothing to see.
    bool hasDrawing() const;
    QString blockName() const;
    // Relative to the lower-left corner of the box.
    void toLocal(double& x, double& y) const;

    const DfxDataClass& data() const { return *m_data; }

    // A new "DxfSymbol" element, not appended.
    XmlNode* toXml(XmlDocument* document) const;

    // The records into the open BLOCK, moved so that the box's lower-left corner is its origin.
    void writeToDxfBlock(DL_Dxf& dxf, DL_WriterA& dw, const DL_Attributes& attributes) const;

    // Centred on the painter's origin, millimetres to scene units, y up. Given the
    // painter's pixels per scene unit, curves that fit in a pixel are simplified.
    void paint(QPainter* painter, const Vec2& scale, double pixelsPerUnit = 0) const;
    // What paint puts before the painter's own transform: drawing units to the item's
    // scene units, centred and turned y up.
    QTransform paintTransform(const Vec2& scale) const;
    // The box of the lines and curves as they are drawn, in drawing units: the bounding
    // box, widened where a line end drawn in whole units lies outside it.
    BoundingBox2D drawnBox() const;
    // The records in drawing units, with the painter's pen and transform; `pixel` is
    // the size of a pixel in drawing units along x and y (zero: every curve is drawn).
    void drawEntities(QPainter* painter, Vec2 pixel = Vec2(0, 0)) const;
    // Into a square icon of `size` pixels, the larger side filling size - 2 margin times factor.
    void renderPreview(QPainter* painter, float size, float margin, float factor) const;

private:
    QString m_url;
    DfxDataClass* m_data;
    bool m_readFailed = false;
    // Worked out at the first use: the drawing does not change once read.
    mutable std::optional<BoundingBox2D> m_drawnBox;
};
