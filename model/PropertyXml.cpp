/*
 * Converts each registered property of an object to and from an XML attribute of the same name,
 * choosing the conversion by the property's type code. Numbers go through XmlNumberText, and
 * colours through a comma-separated "r,g,b,alpha" form. Text built in a temporary is copied into
 * the document's string pool. Reading leaves a field untouched when its attribute is absent.
 */
#include "model/PropertyXml.h"

#include "model/ClassDefinitionBase.h"
#include "model/XmlNumberText.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>

namespace {

QString colorText(const QColor& c)
{
    // Opaque red is written as "255,0,0,1.000000".
    return QString::asprintf("%d,%d,%d,%f", c.red(), c.green(), c.blue(), double(c.alphaF()));
}

QColor parseColor(const QString& text)
{
    const QStringList parts = text.split(u',', Qt::KeepEmptyParts);
    // Each channel is clamped to 0..255, so "300,-5,10" gives 255, 0 and 10; a part that toInt
    // cannot read gives 0.
    auto channel = [&parts](int i) { return std::clamp(parts.value(i).trimmed().toInt(), 0, 255); };
    QColor c(channel(0), channel(1), channel(2));
    // Alpha is clamped to 0..1 after finiteFloat reads it.
    c.setAlphaF(std::clamp(XmlNumberText::finiteFloat(parts.value(3).trimmed()), 0.0f, 1.0f));
    return c;
}

const char* valueText(const PropertyDefinition& p, XmlDocument* document, void* object)
{
    switch (p.type) {
    case PropInt: return XmlNumberText::intText(document, p.valueIn<int>(object));
    case PropString: return xmlPoolString(document, p.valueIn<QString>(object).toUtf8());
    case PropFloat: return XmlNumberText::fixedText(document, double(p.valueIn<float>(object)));
    case PropVec2: return XmlNumberText::pointText(document, p.valueIn<Vec2>(object));
    // String literals live for the whole program, so they are not copied into the pool.
    case PropBool: return p.valueIn<bool>(object) ? "1" : "0";
    case PropDouble: return XmlNumberText::fixedText(document, p.valueIn<double>(object));
    case PropUInt: return XmlNumberText::intText(document, p.valueIn<unsigned int>(object));
    case PropColor: return xmlPoolString(document, colorText(p.valueIn<QColor>(object)).toUtf8());
    }
    // An unknown type code writes an empty value.
    return "";
}

void storeValue(const PropertyDefinition& p, void* object, const char* text, std::size_t size)
{
    // An unknown type code matches no case and leaves the field as it was.
    switch (p.type) {
    case PropInt: p.valueIn<int>(object) = XmlNumberText::readInt(text, size); break;
    case PropString: p.valueIn<QString>(object) = QString::fromUtf8(text, qsizetype(size)); break;
    case PropFloat: p.valueIn<float>(object) = XmlNumberText::readFloat(text, size); break;
    case PropVec2: p.valueIn<Vec2>(object) = XmlNumberText::readPoint(text, size); break;
    // Only the exact text "1" reads as true; "true" or "10" read as false.
    case PropBool: p.valueIn<bool>(object) = size == 1 && text[0] == '1'; break;
    case PropDouble: p.valueIn<double>(object) = XmlNumberText::readDouble(text, size); break;
    case PropUInt: p.valueIn<unsigned int>(object) = XmlNumberText::readUInt(text, size); break;
    case PropColor: p.valueIn<QColor>(object) = parseColor(QString::fromUtf8(text, qsizetype(size))); break;
    }
}

} // namespace

char* xmlPoolString(XmlDocument* document, const QByteArray& text)
{
    // The size counts the terminating null that constData supplies, so the pooled copy is a C
    // string.
    return document->allocate_string(text.constData(), std::size_t(text.size()) + 1);
}

const char* xmlAttributeValue(const XmlNode* element, const char* name)
{
    const auto* attribute = element->first_attribute(name);
    // A missing attribute reads as an empty string, never null.
    return attribute ? attribute->value() : "";
}

void writeXmlProperties(XmlNode* element, XmlDocument* document, void* object, const ClassDefinitionBase* definition)
{
    for (const PropertyDefinition& p : definition->properties) {
        // The attribute's name points into the definition's std::string rather than the pool, so
        // the definition must outlive the document.
        element->append_attribute(document->allocate_attribute(p.name.c_str(), valueText(p, document, object)));
    }
}

void readXmlProperties(const XmlNode* element, void* object, const ClassDefinitionBase* definition)
{
    for (const PropertyDefinition& p : definition->properties) {
        // Looked up with an explicit length; attributes that no property names are ignored.
        const auto* attribute = element->first_attribute(p.name.c_str(), p.name.size());
        if (!attribute)
            continue;
        storeValue(p, object, attribute->value(), attribute->value_size());
    }
}
