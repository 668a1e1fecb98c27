/*
 * Checks that XmlNumberText's direct writers and readers give exactly what Qt's QString number
 * functions give. fixedText is compared with QString::number in 'f' format with 12 decimals, and
 * intText with QString::number. readInt, readUInt, readFloat, readDouble and readPoint are
 * compared with toInt, toUInt and the finiteFloat and finiteDouble helpers. Hand-picked edge
 * values are joined by random ones from fixed seeds, so every run tests the same inputs. Floats
 * are compared by their bits, so a -0 against 0 or a different NaN also fails.
 */
#include "model/XmlNumberText.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The QString forms the direct paths must reproduce byte for byte and bit for bit.
std::string qtFixed(double value)
{
    return QString::number(value, 'f', 12).toStdString();
}

Vec2 qtPoint(const std::string& text)
{
    // KeepEmptyParts turns ",5" into an empty first part. With fewer than two parts the result is
    // Vec2(), and any third part is ignored.
    const QStringList parts = QString::fromStdString(text).split(u',', Qt::KeepEmptyParts);
    return parts.size() < 2 ? Vec2()
                            : Vec2(XmlNumberText::finiteFloat(parts[0]), XmlNumberText::finiteFloat(parts[1]));
}

std::uint32_t bits(float v)
{
    // Copying the bytes gives the exact bit pattern; comparing the floats themselves would call -0
    // equal to 0 and a NaN unequal to itself.
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

std::uint64_t bits(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

template <typename T, typename Bits>
T fromBits(Bits b)
{
    // Builds a value from raw bits, so random inputs include NaNs, infinities and subnormals.
    T v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

std::vector<double> doublesToWrite()
{
    const double fMax = double(std::numeric_limits<float>::max());
    std::vector<double> values = {
        0.0, -0.0, 1e30, -1e30, fMax, -fMax, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(), 1e-13, -1e-13, 5e-13, -5e-13,
        0.5e-12, 1.5e-12, 0.1, -0.1, 2.5, 1e21, 1e22, 9007199254740993.0,
        // Exact halves at the thirteenth decimal: QString rounds them away from zero.
        0x1p-13, -0x1p-13, 1 + 0x1p-13, -(1 + 0x1p-13), 2047 + 0x1.8p-12, 0x1p39 + 0x1p-13,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    // The fixed seed makes the random values the same on every run.
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> plan(-1e4, 1e4);
    std::uniform_int_distribution<long long> odd(-(1LL << 40), 1LL << 40);
    for (int i = 0; i < 20000; ++i) {
        // Each round adds six values: any double bit pattern, any float widened, a plan-scale
        // double within ±1e4, the same rounded through float, an odd multiple of 2^-13, and a
        // random integer scaled down by up to 2^59.
        values.push_back(fromBits<double>(random()));
        values.push_back(double(fromBits<float>(std::uint32_t(random()))));
        values.push_back(plan(random));
        values.push_back(double(float(plan(random))));
        // An odd multiple of 2^-13 has 5 as its thirteenth decimal, so each one is an exact half
        // that has to round.
        values.push_back(std::ldexp(double(odd(random) | 1), -13));
        values.push_back(std::ldexp(double(odd(random)), -int(random() % 60)));
    }
    // Powers of ten from 1e-330, which underflows, up to 1e308, times 7 or -3 by parity; a
    // negative odd exponent also takes -3.
    for (int exponent = -330; exponent <= 308; ++exponent)
        values.push_back((exponent % 2 ? -3.0 : 7.0) * std::pow(10.0, exponent));
    return values;
}

TEST(XmlNumberTextTest, FixedTextIsQStringNumbersText)
{
    XmlDocument doc;
    for (double value : doublesToWrite()) {
        // ASSERT stops at the first mismatch among about 120,000 values, and hexfloat prints the
        // failing value exactly.
        ASSERT_EQ(XmlNumberText::fixedText(&doc, value), qtFixed(value)) << std::hexfloat << value;
        doc.clear();
    }
}

TEST(XmlNumberTextTest, PointTextJoinsTwoFixedFloats)
{
    XmlDocument doc;
    const float inf = std::numeric_limits<float>::infinity();
    const Vec2 points[] = {Vec2(), Vec2(-0.0f, 0.1f), Vec2(std::numeric_limits<float>::max(), -1e-20f),
                           Vec2(1 + 0x1p-13f, -0x1p-13f), Vec2(inf, 2), Vec2(3, -inf)};
    for (const Vec2& p : points) {
        const std::string expected = qtFixed(double(p.x)) + "," + qtFixed(double(p.y));
        EXPECT_EQ(XmlNumberText::pointText(&doc, p), expected);
    }
}

TEST(XmlNumberTextTest, IntTextIsQStringNumbersText)
{
    XmlDocument doc;
    std::mt19937 random(3);
    std::vector<long long> values = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                     std::numeric_limits<unsigned int>::max()};
    for (int i = 0; i < 1000; ++i)
        values.push_back(std::int32_t(random()));
    for (long long v : values)
        EXPECT_EQ(XmlNumberText::intText(&doc, v), QString::number(v).toStdString());
}

std::vector<std::string> textsToRead()
{
    std::vector<std::string> texts = {
        "", "-", "1e39", "-1e39", "1e-50", "-1e-50", "1e-400", "-1e-400", "1e400", "1e-320", "-0", "0", "00012",
        "-00012", "1.", ".5", "-.5", ".", "1e5", "1E5", "1e+5", "1e", "1e-", " 1", "1 ", "+1", "0x10", "0X1p3",
        "nan", "-nan", "NaN", "nan(1)", "inf", "-inf", "INF", "infinity", "2147483647", "2147483648", "-2147483648",
        "-2147483649", "4294967295", "4294967296", "3.4028235e38", "3.4028236e38", "3.40282357e38", "1.4e-45",
        "7e-46", "0.100000001490", "1,5", "1_000", "١٢", "\xef\xbc\x91", "1\t", "0.000000000000", "-0.000000000000",
        "99999999999999999999999999", "0." + std::string(400, '0') + "1",
    };
    std::mt19937_64 random(7);
    // Digits repeat in the alphabet, so random texts are mostly numbers mixed with signs,
    // exponents, blanks, commas and letters.
    const std::string alphabet = "0123456789012345678901234567890123456789.-+eE ,xinfa";
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = int(random() % 12); n > 0; --n)
            text += alphabet[random() % alphabet.size()];
        texts.push_back(text);
        char buffer[64];
        const double value = fromBits<double>(random());
        // to_chars adds the shortest forms of random doubles and floats, a float in fixed
        // 12-decimal form like fixedText writes, and int64 values shifted right by a random amount
        // to vary their length.
        texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        const float narrow = fromBits<float>(std::uint32_t(random()));
        texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, narrow).ptr);
        texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, double(narrow),
                                                 std::chars_format::fixed, 12).ptr);
        texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, std::int64_t(random()) >> (random() % 64)).ptr);
    }
    return texts;
}

TEST(XmlNumberTextTest, ReadsEveryTextAsQStringDoes)
{
    for (const std::string& text : textsToRead()) {
        const QString q = QString::fromStdString(text);
        const char* data = text.data();
        const std::size_t size = text.size();
        // Failed or out-of-range text must give the same 0 that toInt and toUInt give.
        ASSERT_EQ(XmlNumberText::readInt(data, size), q.toInt()) << '"' << text << '"';
        ASSERT_EQ(XmlNumberText::readUInt(data, size), q.toUInt()) << '"' << text << '"';
        ASSERT_EQ(bits(XmlNumberText::readFloat(data, size)), bits(XmlNumberText::finiteFloat(q))) << '"' << text << '"';
        ASSERT_EQ(bits(XmlNumberText::readDouble(data, size)), bits(XmlNumberText::finiteDouble(q))) << '"' << text << '"';
    }
}

TEST(XmlNumberTextTest, ReadsEveryPointAsQStringDoes)
{
    const std::vector<std::string> texts = textsToRead();
    std::vector<std::string> points = {"", "5", ",", ",5", "5,", "1,2,3", "1.5,-0", "nan,1", "1,inf", "1e39,1",
                                       "1,1e-50", " 1,2", "1, 2", "1,2 "};
    std::mt19937 random(5);
    for (int i = 0; i < 20000; ++i)
        points.push_back(texts[random() % texts.size()] + "," + texts[random() % texts.size()]);
    for (const std::string& text : points) {
        const Vec2 read = XmlNumberText::readPoint(text.data(), text.size());
        const Vec2 expected = qtPoint(text);
        ASSERT_EQ(bits(read.x), bits(expected.x)) << '"' << text << '"';
        ASSERT_EQ(bits(read.y), bits(expected.y)) << '"' << text << '"';
    }
}

} // namespace
