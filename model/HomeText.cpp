/*
 * Keeps a plan text's string, font, colour, position and rotation, and caches its laid-out extent
 * in metres, measured with Qt font metrics at 70 pixels per metre. Setters that can change the
 * extent measure first, then emit textChanged and changed; the colour emits only textChanged. The
 * cached extent is not a registered property, so reading a file and cloning both measure again.
 */
#include "model/HomeText.h"

#include "model/HomeDocument.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

const float pixelsPerMetre = 70.0f;
// Far above any plan text (143 m high). It keeps the conversion to int defined for
// any stored size, and Qt's font engines stop measuring correctly not far beyond it.
const float largestPixelSize = 10000.0f;

} // namespace

const ClassDefinition<HomeText>& HomeText::staticDefinition()
{
    static const ClassDefinition<HomeText> definition("HomeText");
    return definition;
}

void HomeText::registerProperties(ClassDefinitionBase& definition)
{
    registerHomeEntityProperties(definition);
    definition.addStringProperty("text", &HomeText::m_text);
    definition.addStringProperty("fontFamily", &HomeText::m_fontFamily);
    definition.addFloatProperty("fontSize", &HomeText::m_fontSize);
    definition.addVec2Property("position", &HomeText::m_position);
    definition.addFloatProperty("rotate", &HomeText::m_rotate);
    definition.addColorProperty("color", &HomeText::m_color);
}

void* HomeText::queryInterface(int number)
{
    switch (number) {
    case MovableInterface: return static_cast<void*>(static_cast<IMovableEntity*>(this));
    case RotatableInterface: return static_cast<void*>(static_cast<IRotatableEntity*>(this));
    case ClonableInterface: return static_cast<void*>(static_cast<IClonableEntity*>(this));
    default: return nullptr;
    }
}

void HomeText::fromXml(const XmlNode* element)
{
    HomeEntityBase::fromXml(element);
    updateTextSize();
}

OrientedBox2D HomeText::outline()
{
    // The box starts at the position and runs along the rotated axis, so the text turns about its
    // corner.
    return OrientedBox2D(Vec2(), m_textSize, Vec2::fromAngle(m_rotate), m_position);
}

bool HomeText::setPosition(Vec2 position)
{
    m_position = position;
    changed.emit(this);
    return true;
}

void HomeText::setRotation(float degrees)
{
    m_rotate = degrees;
    changed.emit(this);
}

EntityBase* HomeText::clone()
{
    auto* copy = new HomeText();
    staticDefinition().copyProperties(this, copy);
    if (HomeDocument* document = HomeDocument::current())
        document->addEntity(copy);
    copy->updateTextSize();
    return copy;
}

void HomeText::setText(const QString& text)
{
    m_text = text;
    measureAndAnnounce();
}

void HomeText::setFontFamily(const QString& family)
{
    m_fontFamily = family;
    measureAndAnnounce();
}

void HomeText::setFontSize(float size)
{
    m_fontSize = size;
    measureAndAnnounce();
}

void HomeText::setColor(const QColor& color)
{
    m_color = color;
    // Colour does not change the extent, so nothing is measured.
    textChanged.emit();
}

void HomeText::measureAndAnnounce()
{
    // Measuring first lets listeners of either signal read the new extent.
    updateTextSize();
    textChanged.emit();
    changed.emit(this);
}

int HomeText::pixelSizeFor(float fontSize)
{
    // Qt ignores a pixel size below 1 and would measure with its default size instead.
    const float pixels = std::trunc(fontSize * pixelsPerMetre);
    // Written as a negated comparison so that NaN also gives 1; a size of 0.2 m gives 14 pixels,
    // while 0.01 m gives 0.7, truncated to 0, hence 1.
    if (!(pixels >= 1.0f))
        return 1;
    // A size of 200 m would give 14000 pixels and is capped at 10000.
    return int(std::min(pixels, largestPixelSize));
}

void HomeText::updateTextSize()
{
    QFont font(m_fontFamily);
    font.setPixelSize(pixelSizeFor(m_fontSize));
    const QSize size = QFontMetrics(font).size(Qt::AlignLeft | Qt::AlignTop, m_text);
    // Text 140 pixels wide comes back as 2 m.
    m_textSize = Vec2(float(size.width()) / pixelsPerMetre, float(size.height()) / pixelsPerMetre);
}
