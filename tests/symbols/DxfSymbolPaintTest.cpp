/*
 * Checks how DxfSymbol paints: renderPreview icons and paint plan drawings go onto dark images and
 * are measured by where non-background pixels lie, and drawEntities is run against a paint engine
 * that records the lines it is sent. Symbols are built from small XML snippets parsed with
 * rapidxml. inkOf is the one measure used on pixels: it gives the bounds and count of ink within
 * an area, and each test compares these with sizes worked out from the drawing's millimetres and
 * the icon's 96-pixel size with its 6-pixel margin.
 */
#include "symbols/DxfSymbol.h"

#include "symbols/ISymbolManager.h"
#include "symbols/SymbolDefine.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <rapidxml/rapidxml.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// Any pixel not exactly this colour counts as ink in inkOf.
const QColor kBackground(48, 48, 48);

std::unique_ptr<DxfSymbol> symbolFromXml(std::string text)
{
    XmlDocument document;
    // rapidxml parses in place and writes into the buffer, so text is a by-value copy that lives
    // until the symbol has been built from the node.
    document.parse<0>(text.data());
    return std::make_unique<DxfSymbol>(document.first_node("DxfSymbol"));
}

std::unique_ptr<DxfSymbol> symbolWithLines(const std::string& lines)
{
    return symbolFromXml("<DxfSymbol><lines>" + lines + "</lines></DxfSymbol>");
}

// An L whose long leg points up (+y) in the drawing and whose foot points right.
std::unique_ptr<DxfSymbol> lShape()
{
    return symbolWithLines("<l x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1000\"/><l x1=\"0\" y1=\"0\" x2=\"500\" y2=\"0\"/>");
}

QImage blankIcon(int size = 96)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

struct Ink
{
    // Left and top start high and right and bottom at -1, so the first ink pixel sets all four;
    // with no ink they stay so and count is 0.
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1, count = 0;
};

Ink inkOf(const QImage& image, QRect area = QRect())
{
    // A null rect means the whole image; any other area is clipped to the image so pixelColor
    // never reads outside it.
    area = area.isNull() ? image.rect() : area.intersected(image.rect());
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != kBackground) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

TEST(DxfSymbolPaintTest, IconIsUprightAndFillsItsShare)
{
    auto s = lShape();
    QImage icon = blankIcon();
    {
        QPainter p(&icon);
        s->renderPreview(&p, 96, 6, 1.0f);
    }
    const Ink all = inkOf(icon);
    // The L is 1000 tall and 500 wide, so its height sets the scale: 96 minus two 6-pixel margins
    // gives 84 pixels, centred on (0 + 95) / 2 = 47.5.
    EXPECT_NEAR(all.bottom - all.top + 1, 84, 1.5); // the long side fills 96 - 2 * 6
    EXPECT_NEAR((all.top + all.bottom) / 2.0, 47.5, 1.5);
    // the foot lies along the bottom, running right from the leg
    const Ink bottomRow = inkOf(icon, QRect(0, all.bottom, 96, 1));
    // The foot is half the leg, about 42 pixels, so more than 35 shows it is drawn along the
    // bottom and starts at the leg.
    EXPECT_GT(bottomRow.right - bottomRow.left, 35);
    EXPECT_LE(std::abs(bottomRow.left - all.left), 1);
    const Ink topRow = inkOf(icon, QRect(0, all.top, 96, 1));
    // The top row crosses only the leg, so at most two adjacent pixels are inked there.
    EXPECT_LE(topRow.right - topRow.left, 1);
}

TEST(DxfSymbolPaintTest, IconScaleShrinksTheDrawing)
{
    // 2000 x 500 mm at factor 1.0: 0.042 pixels per millimetre, 84 by 21 pixels
    auto s = symbolFromXml("<DxfSymbol><polys><p flags=\"1\" number=\"4\"><v x=\"0\" y=\"0\"/><v x=\"2000\" y=\"0\"/>"
                           "<v x=\"2000\" y=\"500\"/><v x=\"0\" y=\"500\"/></p></polys></DxfSymbol>");
    for (float factor : {1.0f, 0.5f}) {
        QImage icon = blankIcon();
        {
            QPainter p(&icon);
            s->renderPreview(&p, 96, 6, factor);
        }
        const Ink ink = inkOf(icon);
        // At factor 0.5 the expected ink is 42 by 10.5 pixels, still centred at 47.5.
        EXPECT_NEAR(ink.right - ink.left + 1, 84 * factor, 1.5) << factor;
        EXPECT_NEAR(ink.bottom - ink.top + 1, 21 * factor, 1.5) << factor;
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 47.5, 1.5) << factor;
    }
}

TEST(DxfSymbolPaintTest, LinesStayOnePixelWideWhenMagnified)
{
    // 10 mm drawn 84 pixels wide: a pen scaling with the drawing would be 8 pixels thick
    auto s = symbolWithLines("<l x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\"/><l x1=\"0\" y1=\"10\" x2=\"10\" y2=\"10\"/>");
    QImage icon = blankIcon();
    {
        QPainter p(&icon);
        s->renderPreview(&p, 96, 6, 1.0f);
    }
    // The middle column crosses both horizontal lines; exactly 2 ink pixels means each line is one
    // pixel thick.
    const Ink column = inkOf(icon, QRect(47, 0, 1, 96));
    EXPECT_EQ(column.count, 2);
}

QImage iconOf(const DxfSymbol& s)
{
    QImage icon = blankIcon();
    QPainter p(&icon);
    s.renderPreview(&p, 96, 6, 1.0f);
    return icon;
}

TEST(DxfSymbolPaintTest, ArcsComeOutUnmirrored)
{
    // the quarter from DXF 0 to 90 degrees about a dot at its centre: the dot at the
    // lower left, the arc's ends at the top left and the lower right, its corner empty
    auto s = symbolFromXml("<DxfSymbol><arcs><a cx=\"0\" cy=\"0\" radius=\"100\" angle1=\"0\" angle2=\"90\"/></arcs>"
                           "<circles><c cx=\"0\" cy=\"0\" radius=\"2\"/></circles></DxfSymbol>");
    const QImage icon = iconOf(*s);
    const Ink all = inkOf(icon);
    EXPECT_NEAR(all.right - all.left + 1, 84, 1.5);
    // The arc's 90-degree end sits straight above the centre dot, so the top row's ink starts at
    // the left edge; a mirrored arc would put it at the right.
    EXPECT_LE(inkOf(icon, QRect(0, all.top, 96, 1)).left, all.left + 3);
    // The 0-degree end lies right of the centre, so the rightmost column reaches down to the
    // bottom.
    EXPECT_GE(inkOf(icon, QRect(all.right, 0, 1, 96)).bottom, all.bottom - 3);
    // The centre dot fills the lower-left corner.
    EXPECT_GT(inkOf(icon, QRect(all.left, all.bottom - 3, 4, 4)).count, 0);
    // The corner at (100, 100) lies outside the circle, so an arc bulging the right way leaves it
    // empty.
    EXPECT_EQ(inkOf(icon, QRect(all.right - 9, all.top, 10, 10)).count, 0);
}

TEST(DxfSymbolPaintTest, EllipsesComeOutUnmirrored)
{
    // the half from parameter 0 to pi lies above its centre; a dot marks a point below it
    auto s = symbolFromXml("<DxfSymbol><ellipses><e cx=\"0\" cy=\"0\" mx=\"100\" my=\"0\" ratio=\"0.5\" angle1=\"0\" "
                           "angle2=\"3.14159265\"/></ellipses><circles><c cx=\"0\" cy=\"-50\" radius=\"1\"/></circles>"
                           "</DxfSymbol>");
    const QImage icon = iconOf(*s);
    const Ink all = inkOf(icon);
    const int middle = (all.top + all.bottom) / 2;
    // Above the middle lies the half ellipse; below it, past a 2-pixel gap, only the small dot, so
    // the upper part has over ten times the ink.
    EXPECT_GT(inkOf(icon, QRect(0, 0, 96, middle)).count, 10 * inkOf(icon, QRect(0, middle + 2, 96, 96)).count);
}

TEST(DxfSymbolPaintTest, PlanPaintingIsCentredAndUprightUnderAYDownTransform)
{
    auto s = lShape();
    QImage image = blankIcon(200);
    {
        QPainter p(&image);
        p.translate(100, 100); // the item's own position; scene y points down
        s->paint(&p, Vec2(1, 1));
    }
    // 1000 mm at 70 units per metre: 70 pixels tall, centred on (100, 100)
    const Ink all = inkOf(image);
    // The 1000 mm leg is 1 m, and at scale (1, 1) and 70 per metre that is 70 pixels, centred on
    // the translated origin.
    EXPECT_NEAR(all.bottom - all.top, 70, 1.5);
    EXPECT_NEAR((all.top + all.bottom) / 2.0, 100, 1.5);
    EXPECT_NEAR((all.left + all.right) / 2.0, 100, 1.5);
    const Ink bottomRow = inkOf(image, QRect(0, all.bottom, 200, 1));
    EXPECT_GT(bottomRow.right - bottomRow.left, 30);
}

TEST(DxfSymbolPaintTest, SymbolsWithoutExtentDrawNothing)
{
    const std::string cases[] = {
        "<DxfSymbol/>",
        "<DxfSymbol><lines><l x1=\"5\" y1=\"5\" x2=\"5\" y2=\"5\"/></lines></DxfSymbol>",
        "<DxfSymbol><circles><c cx=\"5\" cy=\"5\" radius=\"0\"/></circles></DxfSymbol>",
    };
    for (const std::string& xml : cases) {
        auto s = symbolFromXml(xml);
        for (float factor : {1.0f, 0.0f}) {
            QImage icon = blankIcon();
            QPainter p(&icon);
            s->renderPreview(&p, 96, 6, factor);
            // With no extent, renderPreview leaves the painter's transform unchanged, also at
            // factor 0.
            EXPECT_TRUE(p.worldTransform().isIdentity()) << xml;
            p.end();
            EXPECT_EQ(inkOf(icon).count, 0) << xml;
        }
    }
}

// Records what reaches the paint engine, to check the drawing rules without pixels.
class RecordingEngine : public QPaintEngine
{
public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return User; }
    void drawLines(const QLine* lines, int count) override
    {
        calls.push_back(count);
        for (int i = 0; i < count; ++i)
            recorded.push_back(QLineF(lines[i]));
    }
    void drawLines(const QLineF* lines, int count) override
    {
        calls.push_back(count);
        for (int i = 0; i < count; ++i)
            recorded.push_back(lines[i]);
    }
    // Curves reach the engine as paths or polygons.
    void drawPath(const QPainterPath&) override { ++curves; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++curves; }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { ++curves; }
    std::vector<int> calls;
    std::vector<QLineF> recorded;
    int curves = 0;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override
    {
        // Reports 32-bit depth and 96 dpi; width, height and other sizes come out as 1000, so
        // nothing the tests draw is clipped.
        return m == PdmDepth ? 32 : m == PdmDpiX || m == PdmDpiY || m == PdmPhysicalDpiX || m == PdmPhysicalDpiY ? 96
             : m == PdmDevicePixelRatioScaled ? int(QPaintDevice::devicePixelRatioFScale()) : 1000;
    }
    mutable RecordingEngine engine;
};

TEST(DxfSymbolPaintTest, DrawingRules)
{
    auto lines = symbolWithLines("<l x1=\"0.6\" y1=\"0\" x2=\"10.9\" y2=\"5.5\"/><l x1=\"-0.7\" y1=\"-2.5\" x2=\"1\" y2=\"1\"/>");
    RecordingDevice device;
    {
        QPainter p(&device);
        lines->drawEntities(&p);
    }
    ASSERT_EQ(device.engine.recorded.size(), 2u);
    // Each coordinate is cut toward zero: 0.6 to 0, 10.9 to 10, 5.5 to 5, -0.7 to 0 and -2.5 to
    // -2.
    EXPECT_EQ(device.engine.recorded[0], QLineF(0, 0, 10, 5)); // truncated toward zero
    EXPECT_EQ(device.engine.recorded[1], QLineF(0, -2, 1, 1));

    struct Case { int flags; int segments; };
    // Flag bit 1 closes the polyline, so three vertices give 3 segments with it and 2 without; 128
    // alone does not close it and 129 does.
    for (const Case& c : {Case{1, 3}, Case{0, 2}, Case{128, 2}, Case{129, 3}}) {
        auto poly = symbolFromXml("<DxfSymbol><polys><p flags=\"" + std::to_string(c.flags)
                                  + "\" number=\"3\"><v x=\"0\" y=\"0\"/><v x=\"5\" y=\"0\"/><v x=\"5\" y=\"5\"/>"
                                    "</p><p flags=\"1\" number=\"0\"/></polys></DxfSymbol>");
        RecordingDevice d;
        {
            QPainter p(&d);
            poly->drawEntities(&p);
        }
        ASSERT_EQ(d.engine.calls.size(), 1u) << c.flags; // one call per polyline; none when empty
        EXPECT_EQ(d.engine.calls[0], c.segments) << c.flags;
    }
}

} // namespace

namespace {

TEST(DxfSymbolPaintTest, CurvesThatFitInAPixelAreLeftOut)
{
    // At 20 mm a pixel: an arc 10 mm across and a circle 6 mm across go, a 1 mm line
    // stays; an arc 30 mm across is still drawn.
    const std::string small = "<lines><l x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"/></lines>"
                              "<circles><c cx=\"0\" cy=\"0\" radius=\"3\"/></circles>";
    const std::string smallArc = "<a cx=\"0\" cy=\"0\" radius=\"5\" angle1=\"0\" angle2=\"90\"/>";
    const std::string largeArc = "<a cx=\"0\" cy=\"0\" radius=\"15\" angle1=\"0\" angle2=\"90\"/>";
    for (bool withLarge : {false, true}) {
        auto s = symbolFromXml("<DxfSymbol>" + small + "<arcs>" + smallArc + (withLarge ? largeArc : "")
                               + "</arcs></DxfSymbol>");
        RecordingDevice device;
        {
            QPainter p(&device);
            // The second argument sets 20 mm a pixel, so only curves wider than a pixel reach the
            // engine, and short lines still do.
            s->drawEntities(&p, Vec2(20, 20));
        }
        ASSERT_EQ(device.engine.recorded.size(), 1u) << withLarge;
        EXPECT_EQ(device.engine.recorded[0], QLineF(0, 0, 1, 0));
        // Only the 30 mm arc is large enough to be drawn as a curve.
        EXPECT_EQ(device.engine.curves > 0, withLarge);
    }
}

// What the plan shows at 100 % and closer is drawn exactly as without a level of detail.
TEST(DxfSymbolPaintTest, TheShippedSymbolsAreUnchangedFromOneHundredPercent)
{
    // Loads every symbol shipped in the source tree's data folder.
    ISymbolManager library(QStringLiteral(KAVUDOR_SOURCE_DIR "/data"));
    for (SymbolDefine* entry : library.symbols()) {
        const DxfSymbol* symbol = entry->dxfSymbol();
        ASSERT_NE(symbol, nullptr);
        for (double zoom : {1.0, 1.5, 4.0}) {
            const auto render = [&](double pixelsPerUnit) {
                QImage image = blankIcon(int(300 * zoom));
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing);
                p.translate(image.width() / 2.0, image.height() / 2.0);
                p.scale(zoom, zoom);
                symbol->paint(&p, Vec2(1, 1), pixelsPerUnit);
                return image;
            };
            // Passing 0 as pixels per unit is compared against the zoom's own value, with
            // antialiasing on so that any difference shows in the pixels.
            EXPECT_EQ(render(zoom), render(0)) << entry->file().toStdString() << " at " << zoom;
        }
    }
}

} // namespace
