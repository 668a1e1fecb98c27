/*
 * Tests writing entity properties as XML attributes with writeXmlProperties and reading them back
 * with readXmlProperties. Record is a plain struct whose eight members each use one property kind,
 * all registered in recordDefinition. Written text is checked attribute by attribute, then printed
 * with rapidxml and parsed back to check round trips. ReadingRules sets one attribute at a time to
 * show how malformed, out-of-range or non-finite text is read, and the locale test checks that
 * numbers keep a decimal point.
 */
#include "model/ClassDefinition.h"
#include "model/PropertyXml.h"

#include <rapidxml/rapidxml_print.hpp>

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// A plain record holding one member of every property code.
struct Record
{
    int i = 11;
    QString s = QStringLiteral("keep");
    float f = 1.25f;
    Vec2 v{3, 4};
    bool b = true;
    double d = 6.5;
    unsigned int u = 9;
    QColor c{10, 20, 30};

    // Colours compare by their 16-bit channel values through rgba64, so equal values match however
    // the colour was specified.
    bool operator==(const Record& o) const
    {
        return i == o.i && s == o.s && f == o.f && v == o.v && b == o.b && d == o.d && u == o.u
            && c.rgba64() == o.c.rgba64();
    }
};

// googletest uses this to print a Record in failure messages; alpha is printed again beside the
// hex name.
void PrintTo(const Record& r, std::ostream* os)
{
    *os << "{" << r.i << ", \"" << r.s.toStdString() << "\", " << r.f << ", (" << r.v.x << "," << r.v.y << "), "
        << r.b << ", " << r.d << ", " << r.u << ", " << r.c.name(QColor::HexArgb).toStdString() << "/"
        << r.c.alpha() << "}";
}

const ExternalClassDefinition& recordDefinition()
{
    // Built once. The attributes of a written element follow this registration order.
    static const ExternalClassDefinition d = [] {
        ExternalClassDefinition def("Record");
        def.addIntProperty("i", &Record::i);
        def.addStringProperty("s", &Record::s);
        def.addFloatProperty("f", &Record::f);
        def.addVec2Property("v", &Record::v);
        def.addBoolProperty("b", &Record::b);
        def.addDoubleProperty("d", &Record::d);
        def.addUIntProperty("u", &Record::u);
        def.addColorProperty("c", &Record::c);
        return def;
    }();
    return d;
}

XmlNode* written(XmlDocument& doc, Record& record)
{
    // The node is allocated from doc's pool, so the returned element lives as long as doc.
    XmlNode* element = doc.allocate_node(rapidxml::node_element, "Record");
    writeXmlProperties(element, &doc, &record, &recordDefinition());
    doc.append_node(element);
    return element;
}

// Prints the document and parses the text back, as a file would be.
Record throughText(Record record, std::string* text = nullptr)
{
    XmlDocument doc;
    written(doc, record);
    std::string printed;
    // rapidxml parses in place and needs a writable, null-terminated buffer, hence the copy into a
    // vector with a trailing '\0'.
    rapidxml::print(std::back_inserter(printed), doc, 0);
    if (text)
        *text = printed;

    std::vector<char> buffer(printed.begin(), printed.end());
    buffer.push_back('\0');
    XmlDocument parsed;
    parsed.parse<0>(buffer.data());
    // Starts from zero, empty and an invalid colour rather than Record's defaults, so a value lost
    // in the text cannot pass by matching a default.
    Record result{0, QString(), 0, Vec2(), false, 0, 0, QColor()};
    readXmlProperties(parsed.first_node("Record"), &result, &recordDefinition());
    return result;
}

TEST(PropertyXmlTest, WritesEveryCodeInItsForm)
{
    Record r{-7, QStringLiteral("text"), 0.1f, Vec2(1.5f, 2), true, -2.5, 4000000000u, QColor(Qt::white)};
    XmlDocument doc;
    const XmlNode* element = written(doc, r);

    struct Row { const char* name; const char* text; };
    // f is the float nearest 0.1 written with twelve decimals, and u keeps 4000000000 unsigned. c
    // gives three channels from 0 to 255, then alpha as a fraction.
    const Row rows[] = {
        {"i", "-7"},
        {"s", "text"},
        {"f", "0.100000001490"},
        {"v", "1.500000000000,2.000000000000"},
        {"b", "1"},
        {"d", "-2.500000000000"},
        {"u", "4000000000"},
        {"c", "255,255,255,1.000000"},
    };
    const rapidxml::xml_attribute<char>* attribute = element->first_attribute();
    for (const Row& row : rows) {
        ASSERT_NE(attribute, nullptr);
        EXPECT_STREQ(attribute->name(), row.name); // registration order
        EXPECT_STREQ(attribute->value(), row.text) << row.name;
        attribute = attribute->next_attribute();
    }
    EXPECT_EQ(attribute, nullptr);

    r.b = false;
    XmlDocument second;
    EXPECT_STREQ(xmlAttributeValue(written(second, r), "b"), "0");
    // An attribute the element lacks reads as an empty string, not null.
    EXPECT_STREQ(xmlAttributeValue(written(second, r), "missing"), "");
}

TEST(PropertyXmlTest, RoundTripOfAllEightCodes)
{
    QColor translucent(12, 34, 56);
    translucent.setAlphaF(0.25f);
    // The second row covers XML escaping, a newline in text, int's minimum and a translucent
    // colour. The third covers an empty string, unsigned's maximum and fully transparent black.
    const Record rows[] = {
        {-7, QStringLiteral("plain"), 0.1f, Vec2(1.5f, 2), true, -2.5, 4000000000u, QColor(Qt::white)},
        // Twelve decimals keep every float of a plan's scale, and doubles of up to twelve decimals.
        {std::numeric_limits<int>::min(), QString::fromUtf8("宋体 & <\"quotes\"> 'apostrophes'\nline"), -0.000123f,
         Vec2(-123.456f, 1e6f), false, -1234.5678, 0u, translucent},
        {0, QString(), 0.0f, Vec2(), false, 0.0, std::numeric_limits<unsigned int>::max(), QColor(0, 0, 0, 0)},
    };
    for (const Record& r : rows)
        EXPECT_EQ(throughText(r), r);
}

TEST(PropertyXmlTest, FloatTextsReadBackAsTheSameFloat)
{
    for (float f : {0.1f, 1.0f / 3.0f, 123456.789f, -0.000123f}) {
        Record r;
        r.f = f;
        r.v = Vec2(f, -f);
        EXPECT_EQ(throughText(r).f, f);
        EXPECT_EQ(throughText(r).v, Vec2(f, -f));
    }
}

TEST(PropertyXmlTest, HalfAlphaWritesWhatQColorStoresAndRoundTrips)
{
    Record r;
    r.c = QColor(1, 2, 3);
    r.c.setAlphaF(0.5f);
    XmlDocument doc;
    // QColor keeps alpha in 16 bits: 0.5 times 65535 rounds to 32768, and 32768 / 65535 printed to
    // six decimals is 0.500008.
    EXPECT_STREQ(xmlAttributeValue(written(doc, r), "c"), "1,2,3,0.500008");
    EXPECT_EQ(throughText(r).c.rgba64(), r.c.rgba64());
}

TEST(PropertyXmlTest, ReadingRules)
{
    struct Row { const char* attribute; const char* text; std::function<void(Record&)> expect; };
    // Each row sets one attribute on an empty element. The expected record is the default with
    // only the named field changed, so a malformed value shows as 0 rather than the default.
    const Row rows[] = {
        {"i", "42", [](Record& r) { r.i = 42; }},
        {"i", "3.5", [](Record& r) { r.i = 0; }},
        {"i", "x", [](Record& r) { r.i = 0; }},
        {"s", "", [](Record& r) { r.s = QString(); }},
        {"s", "汉字", [](Record& r) { r.s = QString::fromUtf8("汉字"); }},
        {"f", "0.100000001490", [](Record& r) { r.f = 0.1f; }},
        {"f", "abc", [](Record& r) { r.f = 0; }},
        {"f", "nan", [](Record& r) { r.f = 0; }},
        {"f", "inf", [](Record& r) { r.f = 0; }},
        {"f", "-inf", [](Record& r) { r.f = 0; }},
        {"f", "1e39", [](Record& r) { r.f = 0; }}, // beyond float
        {"v", "1.5,2", [](Record& r) { r.v = Vec2(1.5f, 2); }},
        {"v", "5", [](Record& r) { r.v = Vec2(0, 0); }}, // no ",": malformed as a whole
        {"v", "", [](Record& r) { r.v = Vec2(0, 0); }},
        {"v", ",5", [](Record& r) { r.v = Vec2(0, 5); }},
        {"v", "nan,inf", [](Record& r) { r.v = Vec2(0, 0); }},
        {"v", "1,2,3", [](Record& r) { r.v = Vec2(1, 2); }},
        {"b", "true", [](Record& r) { r.b = false; }},
        {"b", "0", [](Record& r) { r.b = false; }},
        {"b", "1", [](Record& r) { r.b = true; }},
        {"b", " 1", [](Record& r) { r.b = false; }},
        {"d", "2.25", [](Record& r) { r.d = 2.25; }},
        {"d", "inf", [](Record& r) { r.d = 0; }},
        {"d", "nan", [](Record& r) { r.d = 0; }},
        {"u", "4000000000", [](Record& r) { r.u = 4000000000u; }},
        {"u", "-1", [](Record& r) { r.u = 0; }},
        {"c", "255,255,255,1.000000", [](Record& r) { r.c = QColor(255, 255, 255); }},
        {"c", "300,-5,128,2", [](Record& r) { r.c = QColor(255, 0, 128); }}, // channels clamp
        {"c", "1,2,3,-1", [](Record& r) { r.c = QColor(1, 2, 3, 0); }},
        {"c", "1,2,3,nan", [](Record& r) { r.c = QColor(1, 2, 3, 0); }},
        {"c", "99999999999,0,0,1", [](Record& r) { r.c = QColor(0, 0, 0); }}, // not an int: 0
        {"unknown", "5", [](Record&) {}},
    };
    for (const Row& row : rows) {
        XmlDocument doc;
        XmlNode* element = doc.allocate_node(rapidxml::node_element, "Record");
        element->append_attribute(doc.allocate_attribute(row.attribute, row.text));
        Record read;
        readXmlProperties(element, &read, &recordDefinition());
        Record expected;
        row.expect(expected);
        EXPECT_EQ(read, expected) << row.attribute << "=\"" << row.text << '"';
    }
}

TEST(PropertyXmlTest, MissingAttributesKeepDefaults)
{
    XmlDocument doc;
    XmlNode* element = doc.allocate_node(rapidxml::node_element, "Record");
    Record read;
    // With no attribute each member keeps its initial value, unlike a malformed attribute, which
    // writes 0.
    readXmlProperties(element, &read, &recordDefinition());
    EXPECT_EQ(read, Record());
}

TEST(PropertyXmlTest, MalformedColourGivesAValidColour)
{
    // Empty text, non-numbers, too few fields, empty fields and the wrong separator.
    for (const char* text : {"", "garbage", "1,2", ",,,", "1;2;3;0.5"}) {
        XmlDocument doc;
        XmlNode* element = doc.allocate_node(rapidxml::node_element, "Record");
        element->append_attribute(doc.allocate_attribute("c", text));
        Record read;
        readXmlProperties(element, &read, &recordDefinition());
        EXPECT_TRUE(read.c.isValid()) << text;
    }
}

TEST(PropertyXmlTest, NumbersIgnoreTheProcessLocale)
{
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    Record r;
    r.c.setAlphaF(0.5f);
    r.f = 0.1f;
    std::string text;
    const Record back = throughText(r, &text);
    // Restored before any expectation, so later tests run under the previous numeric locale even
    // when this one fails.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_NE(text.find("0.500008"), std::string::npos);
    EXPECT_NE(text.find("0.100000001490"), std::string::npos);
    EXPECT_EQ(back, r);
}

} // namespace
