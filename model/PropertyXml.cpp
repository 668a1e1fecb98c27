#include "model/PropertyXml.h"

#include "model/ClassDefinitionBase.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QString fixed12(double value)
{
    return QString::number(value, 'f', 12);
}

// Non-finite text ("nan", "inf") is as malformed as any other: it reads as 0.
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

QString colorText(const QColor& c)
{
    return QString::asprintf("%d,%d,%d,%f", c.red(), c.green(), c.blue(), double(c.alphaF()));
}

QColor parseColor(const QString& text)
{
    const QStringList parts = text.split(u',', Qt::KeepEmptyParts);
    auto channel = [&parts](int i) { return std::clamp(parts.value(i).trimmed().toInt(), 0, 255); };
    QColor c(channel(0), channel(1), channel(2));
    c.setAlphaF(std::clamp(finiteFloat(parts.value(3).trimmed()), 0.0f, 1.0f));
    return c;
}

QString valueText(const PropertyDefinition& p, void* object)
{
    switch (p.type) {
    case PropInt: return QString::number(p.valueIn<int>(object));
    case PropString: return p.valueIn<QString>(object);
    case PropFloat: return fixed12(double(p.valueIn<float>(object)));
    case PropVec2: {
        const Vec2 v = p.valueIn<Vec2>(object);
        return fixed12(double(v.x)) + QLatin1Char(',') + fixed12(double(v.y));
    }
    case PropBool: return p.valueIn<bool>(object) ? QStringLiteral("1") : QStringLiteral("0");
    case PropDouble: return fixed12(p.valueIn<double>(object));
    case PropUInt: return QString::number(p.valueIn<unsigned int>(object));
    case PropColor: return colorText(p.valueIn<QColor>(object));
    }
    return QString();
}

void storeValue(const PropertyDefinition& p, void* object, const QString& text)
{
    switch (p.type) {
    case PropInt: p.valueIn<int>(object) = text.toInt(); break;
    case PropString: p.valueIn<QString>(object) = text; break;
    case PropFloat: p.valueIn<float>(object) = finiteFloat(text); break;
    case PropVec2: {
        // A text without "," is malformed as a whole and reads as (0, 0).
        const QStringList parts = text.split(u',', Qt::KeepEmptyParts);
        p.valueIn<Vec2>(object) = parts.size() < 2 ? Vec2() : Vec2(finiteFloat(parts[0]), finiteFloat(parts[1]));
        break;
    }
    case PropBool: p.valueIn<bool>(object) = text == QLatin1String("1"); break;
    case PropDouble: p.valueIn<double>(object) = finiteDouble(text); break;
    case PropUInt: p.valueIn<unsigned int>(object) = text.toUInt(); break;
    case PropColor: p.valueIn<QColor>(object) = parseColor(text); break;
    }
}

} // namespace

char* xmlPoolString(XmlDocument* document, const QByteArray& text)
{
    return document->allocate_string(text.constData(), std::size_t(text.size()) + 1);
}

const char* xmlAttributeValue(const XmlNode* element, const char* name)
{
    const auto* attribute = element->first_attribute(name);
    return attribute ? attribute->value() : "";
}

void writeXmlProperties(XmlNode* element, XmlDocument* document, void* object, const ClassDefinitionBase* definition)
{
    for (const PropertyDefinition& p : definition->properties) {
        char* value = xmlPoolString(document, valueText(p, object).toUtf8());
        element->append_attribute(document->allocate_attribute(p.name.c_str(), value));
    }
}

void readXmlProperties(const XmlNode* element, void* object, const ClassDefinitionBase* definition)
{
    for (const PropertyDefinition& p : definition->properties) {
        const auto* attribute = element->first_attribute(p.name.c_str(), p.name.size());
        if (!attribute)
            continue;
        storeValue(p, object, QString::fromUtf8(attribute->value(), int(attribute->value_size())));
    }
}
