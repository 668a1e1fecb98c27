/*
 * Checks that a DxfSymbol survives being written to XML and read back. printed turns a symbol into
 * one line of XML text, reread parses text and builds a symbol from its DxfSymbol element, and
 * expectSameRecords compares record vectors field by field. The tests cover a full round trip of
 * every entity kind with a non-ASCII URL, the exact text that is written, lenient reading of odd
 * stored input, and an element with nothing in it.
 */
#include "SymbolTestFiles.h"

#include "symbols/DfxDataClass.h"
#include "symbols/DxfSymbol.h"

#include <rapidxml/rapidxml_print.hpp>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// toXml allocates its nodes from the document it is given, so the node goes into that same
// document before printing. print_no_indenting keeps the output free of line breaks and
// indentation, so tests can compare or search exact substrings.
std::string printed(const DxfSymbol& s)
{
    XmlDocument document;
    document.append_node(s.toXml(&document));
    std::string text;
    rapidxml::print(std::back_inserter(text), document, rapidxml::print_no_indenting);
    return text;
}

// The text is taken by value because rapidxml's parse<0> parses in place and rewrites the buffer
// it is given.
std::unique_ptr<DxfSymbol> reread(std::string text)
{
    XmlDocument document;
    document.parse<0>(text.data());
    return std::make_unique<DxfSymbol>(document.first_node("DxfSymbol"));
}

// fields maps one record to a fixed array of doubles. The tolerance of 1e-9 allows for numbers
// that pass through twelve-decimal text: for example, 1.0/3.0 comes back as 0.333333333333, which
// is off by about 3.3e-13.
template <typename Record, typename Fields>
void expectSameRecords(const std::vector<Record>& a, const std::vector<Record>& b, Fields fields)
{
    // ASSERT_EQ returns from this helper when the counts differ, so the loop never indexes past
    // the shorter vector.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fa = fields(a[i]);
        const auto fb = fields(b[i]);
        for (std::size_t k = 0; k < fa.size(); ++k)
            EXPECT_NEAR(fa[k], fb[k], 1e-9);
    }
}

TEST(DxfSymbolXmlTest, RoundTripKeepsEveryKindAndAChineseUrl)
{
    DxfSymbol original(fixturePath("every_kind.dxf"));
    // The non-ASCII file name checks that the URL attribute keeps its characters through printing
    // and parsing.
    const QString url = QStringLiteral("embed:{6f1c0d2e-0000-4000-8000-000000000001}_餐桌椅.dxf");
    original.setUrl(url);
    const auto copy = reread(printed(original));
    EXPECT_EQ(copy->url(), url);

    const DfxDataClass& a = original.data();
    const DfxDataClass& b = copy->data();
    expectSameRecords(a.lines, b.lines, [](const DL_LineData& r) { return std::array{r.x1, r.y1, r.x2, r.y2}; });
    expectSameRecords(a.arcs, b.arcs,
                      [](const DL_ArcData& r) { return std::array{r.cx, r.cy, r.radius, r.angle1, r.angle2}; });
    expectSameRecords(a.circles, b.circles, [](const DL_CircleData& r) { return std::array{r.cx, r.cy, r.radius}; });
    expectSameRecords(a.ellipses, b.ellipses, [](const DL_EllipseData& r) {
        return std::array{r.cx, r.cy, r.mx, r.my, r.ratio, r.angle1, r.angle2};
    });
    // vertexLists runs parallel to polylines: vertexLists[i] holds the vertices of polylines[i],
    // so both are walked with one index.
    ASSERT_EQ(a.polylines.size(), b.polylines.size());
    for (std::size_t i = 0; i < a.polylines.size(); ++i) {
        EXPECT_EQ(a.polylines[i].number, b.polylines[i].number);
        EXPECT_EQ(a.polylines[i].flags, b.polylines[i].flags);
        expectSameRecords(a.vertexLists[i], b.vertexLists[i],
                          [](const DL_VertexData& r) { return std::array{r.x, r.y}; });
    }
    EXPECT_EQ(copy->boundingBox().min, original.boundingBox().min);
    EXPECT_EQ(copy->boundingBox().max, original.boundingBox().max);
}

// A symbol with only empty groups must print back byte for byte, which fixes both the attribute
// text and the group order: lines, arcs, circles, polys, ellipses.
TEST(DxfSymbolXmlTest, TextForm)
{
    std::string text = "<DxfSymbol symbolUrl=\"/innersymbol/x.dxf\"><lines/><arcs/><circles/><polys/><ellipses/></DxfSymbol>";
    auto s = reread(text);
    EXPECT_EQ(printed(*s), text);

    DxfSymbol one(fixturePath("every_kind.dxf"));
    const std::string full = printed(one);
    EXPECT_NE(full.find("<lines><DL_LineData x1=\"0.000000000000\" y1=\"0.000000000000\" x2=\"100.000000000000\" "
                        "y2=\"50.000000000000\"/></lines>"),
              std::string::npos);
    // Polylines are written with flags before number, and their vertices are written as Vertex
    // children.
    EXPECT_NE(full.find("<polys><DL_PolylineData flags=\"0\" number=\"3\"><Vertex x=\"0.000000000000\" "
                        "y=\"300.000000000000\"/>"),
              std::string::npos);
    EXPECT_NE(full.find("<ellipses><DL_EllipseData cx="), std::string::npos);
    EXPECT_NE(full.find("ratio=\"0.500000000000\""), std::string::npos);
}

TEST(DxfSymbolXmlTest, StoredSymbolsReadAsWritten)
{
    // Names other than the expected ones count by position; the stored count caps the
    // vertices; a missing "ellipses" means none.
    auto s = reread("<DxfSymbol symbolUrl=\"u\">"
                    "<lines><L x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/><DL_LineData x1=\"oops\"/></lines>"
                    "<arcs/><circles><C cx=\"0\" cy=\"0\" radius=\"1\"/></circles>"
                    "<polys><DL_PolylineData flags=\"1\" number=\"2\">"
                    "<Vertex x=\"0\" y=\"0\"/><Vertex x=\"5\" y=\"0\"/><Vertex x=\"5\" y=\"9\"/>"
                    "</DL_PolylineData></polys></DxfSymbol>");
    const DfxDataClass& d = s->data();
    // The first element is named L yet is still read as a line, because it sits in position inside
    // lines.
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_EQ(d.lines[0].y2, 4);
    EXPECT_EQ(d.lines[1].x1, 0); // not a number reads as 0
    EXPECT_EQ(d.circles.size(), 1u);
    ASSERT_EQ(d.vertexLists.size(), 1u);
    // The stored number of 2 keeps only the first two of the three Vertex children.
    EXPECT_EQ(d.vertexLists[0].size(), 2u);
    EXPECT_TRUE(d.ellipses.empty());
    // x = 5 comes from a kept vertex and y = 4 from the first line's y2. The dropped vertex (5, 9)
    // does not widen the box.
    EXPECT_EQ(s->boundingBox().max, Vec2(5, 4));
}

// With no attributes and no groups, the symbol reads as an empty URL, an empty box and no records.
TEST(DxfSymbolXmlTest, MissingPartsReadAsEmpty)
{
    auto s = reread("<DxfSymbol/>");
    EXPECT_TRUE(s->url().isEmpty());
    EXPECT_TRUE(s->boundingBox().isEmpty());
    EXPECT_TRUE(s->data().lines.empty());
}

} // namespace
