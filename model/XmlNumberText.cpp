#include "model/XmlNumberText.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

char* poolCopy(XmlDocument* document, const char* text, std::size_t size)
{
    char* copy = document->allocate_string(nullptr, size + 1);
    std::memcpy(copy, text, size);
    copy[size] = '\0';
    return copy;
}

// QString::number rounds an exact half away from zero where std::to_chars rounds it
// to even. A half at the thirteenth decimal means the value's lowest set bit is 2^-13.
bool isTieAtTwelveDecimals(double value)
{
    const double scaled = value * 8192.0;
    return std::fabs(value) < 0x1p40 && scaled == std::trunc(scaled) && std::fmod(scaled, 2.0) != 0.0;
}

bool canWriteFixedDirectly(double value)
{
    return std::isfinite(value) && !isTieAtTwelveDecimals(value);
}

// Room for the widest double in fixed notation: 309 digits, sign, point, 12 decimals.
constexpr std::size_t fixedCapacity = 336;

char* writeFixed(char* first, double value)
{
    // QString::number prints -0.0 without its sign.
    if (value == 0.0)
        value = 0.0;
    return std::to_chars(first, first + fixedCapacity, value, std::chars_format::fixed, 12).ptr;
}

QString qtText(const char* text, std::size_t size)
{
    return QString::fromUtf8(text, qsizetype(size));
}

template <typename T>
bool parsedWhole(const char* first, const char* last, T& value)
{
    const std::from_chars_result result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last;
}

// A text std::from_chars reads whole to a finite double is one QString::toDouble
// reads to the same double; "inf", "nan" and the like go to QString.
bool fastDouble(const char* first, const char* last, double& value)
{
    return parsedWhole(first, last, value) && std::isfinite(value);
}

// QString::toFloat narrows toDouble's value and fails beyond the float range and on a
// non-zero value that narrows to 0; those take the QString path.
bool fastFloat(const char* first, const char* last, float& value)
{
    double wide = 0;
    if (!fastDouble(first, last, wide) || std::fabs(wide) > double(std::numeric_limits<float>::max()))
        return false;
    value = float(wide);
    return value != 0.0f || wide == 0.0;
}

} // namespace

namespace XmlNumberText {

char* intText(XmlDocument* document, long long value)
{
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return poolCopy(document, buffer, std::size_t(end - buffer));
}

char* fixedText(XmlDocument* document, double value)
{
    if (!canWriteFixedDirectly(value))
        return xmlPoolString(document, QString::number(value, 'f', 12).toUtf8());
    char buffer[fixedCapacity];
    const char* end = writeFixed(buffer, value);
    return poolCopy(document, buffer, std::size_t(end - buffer));
}

char* pointText(XmlDocument* document, Vec2 value)
{
    const double x = double(value.x), y = double(value.y);
    if (!canWriteFixedDirectly(x) || !canWriteFixedDirectly(y)) {
        const QString text = QString::number(x, 'f', 12) + QLatin1Char(',') + QString::number(y, 'f', 12);
        return xmlPoolString(document, text.toUtf8());
    }
    char buffer[2 * fixedCapacity + 1];
    char* comma = writeFixed(buffer, x);
    *comma = ',';
    const char* end = writeFixed(comma + 1, y);
    return poolCopy(document, buffer, std::size_t(end - buffer));
}

float finiteFloat(const QString& text)
{
    const float v = text.toFloat();
    return std::isfinite(v) ? v : 0.0f;
}

double finiteDouble(const QString& text)
{
    const double v = text.toDouble();
    return std::isfinite(v) ? v : 0.0;
}

int readInt(const char* text, std::size_t size)
{
    int value = 0;
    return parsedWhole(text, text + size, value) ? value : qtText(text, size).toInt();
}

unsigned int readUInt(const char* text, std::size_t size)
{
    unsigned int value = 0;
    return parsedWhole(text, text + size, value) ? value : qtText(text, size).toUInt();
}

float readFloat(const char* text, std::size_t size)
{
    float value = 0;
    return fastFloat(text, text + size, value) ? value : finiteFloat(qtText(text, size));
}

double readDouble(const char* text, std::size_t size)
{
    double value = 0;
    return fastDouble(text, text + size, value) ? value : finiteDouble(qtText(text, size));
}

Vec2 readPoint(const char* text, std::size_t size)
{
    const char* last = text + size;
    const char* comma = std::find(text, last, ',');
    if (comma == last)
        return Vec2();
    const char* end = std::find(comma + 1, last, ',');
    Vec2 point;
    if (fastFloat(text, comma, point.x) && fastFloat(comma + 1, end, point.y))
        return point;
    const QStringList parts = qtText(text, size).split(u',', Qt::KeepEmptyParts);
    return parts.size() < 2 ? Vec2() : Vec2(finiteFloat(parts[0]), finiteFloat(parts[1]));
}

} // namespace XmlNumberText
