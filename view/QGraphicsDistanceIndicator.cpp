/*
 * Lays out a dimension between two points in metres: the group sits at the first point and turns
 * to the line's angle, so its children are placed along local +x at 70 scene units per metre, with
 * the label at mid-length and each arrow pointing from the label gap out to an end.
 */
#include "view/QGraphicsDistanceIndicator.h"

#include "view/PlanColors.h"
#include "view/PlanLayers.h"
#include "view/QGraphicsArrow.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include <cmath>

namespace {

// Scene units of clear space on each side of the text before the arrows start.
constexpr float labelMargin = 10.0f;
// Added to the offset to give the length of each tick.
constexpr float tickOverhang = 10.0f;

} // namespace

QGraphicsDistanceIndicator::QGraphicsDistanceIndicator(QGraphicsItem* parent, QGraphicsScene* scene)
    : QGraphicsItemGroup(parent)
{
    if (!parent && scene)
        scene->addItem(this);
    setZValue(overlayZ);
    m_label = new QGraphicsItemGroup(this);
    m_text = new QGraphicsSimpleTextItem(m_label);
    m_text->setFont(QFont(QStringLiteral("RomanS")));
    m_text->setPen(QPen(Qt::white, 0));
    m_arrow1 = new QGraphicsArrow(this, nullptr);
    m_arrow2 = new QGraphicsArrow(this, nullptr);
    m_arrow1->setColor(Qt::white);
    m_arrow2->setColor(Qt::white);
    m_tick1 = new QGraphicsLineItem(this);
    m_tick2 = new QGraphicsLineItem(this);
    m_tick1->setPen(QPen(Qt::white, 0));
    m_tick2->setPen(QPen(Qt::white, 0));
}

// Computed in double with a small tolerance, so that a length typed as 2500 mm and
// stored in float shows 2500 and not 2499.
QString QGraphicsDistanceIndicator::millimetreText(float metres)
{
    // E.g. 2.4999998f gives 2499.9998 mm, plus a tolerance of 0.0035, which truncates to 2500.
    const double mm = double(metres) * 1000.0;
    // Infinite or NaN lengths show no text.
    if (!std::isfinite(mm))
        return QString();
    const double tolerance = 1e-3 + std::fabs(mm) * 1e-6;
    return QString::number(std::trunc(mm + tolerance), 'f', 0);
}

void QGraphicsDistanceIndicator::setPoints(Vec2 p1, Vec2 p2)
{
    const Vec2 d = p2 - p1;
    const float len = d.length();
    const float angle = d.angle();
    // Past vertical the group is turned upside down, so the offset's sign flips to keep the
    // dimension on the same screen side.
    const bool reversed = angle > 90.0f && angle < 270.0f;
    const float off = reversed ? -m_offset * 70.0f : m_offset * 70.0f;

    m_text->setText(millimetreText(len));
    const QRectF textBox = m_text->boundingRect();
    const float w = float(textBox.width());
    const float h = float(textBox.height());
    // Label length in metres; e.g. len 2 with text 40 wide gives (40+20)/70 ≈ 0.857, so each arm
    // is ≈ 0.571 m, which is 40 scene units.
    const float labelLen = (w + 2 * labelMargin) / 70.0f;
    const float armLen = (len - labelLen) / 2.0f;

    m_arrow1->setVector(Vec2(-armLen * 70.0f, 0.0f));
    m_arrow1->setPos(armLen * 70.0f, off);
    m_arrow2->setVector(Vec2(armLen * 70.0f, 0.0f));
    m_arrow2->setPos((len - armLen) * 70.0f, off);
    m_label->setPos(len * 70.0f / 2.0f, off);
    setPos(p1.toScenePoint());
    setRotation(angle);

    // The text never reads upside down.
    if (reversed) {
        m_text->setRotation(180);
        // Rotating 180 about its origin moves the text box to negative coordinates; this shift
        // centres it on the label origin again.
        m_text->setPos(w / 2.0f, h / 2.0f);
    } else {
        m_text->setRotation(0);
        m_text->setPos(-w / 2.0f, -h / 2.0f);
    }
    relayoutHighlight();
    m_tick1->setLine(0, 0, 0, off + tickOverhang);
    m_tick2->setLine(len * 70.0f, 0, len * 70.0f, off + tickOverhang);
}

void QGraphicsDistanceIndicator::setHighlighted(bool highlighted)
{
    if (highlighted) {
        if (!m_highlight) {
            m_highlight = new QGraphicsRectItem(m_label);
            m_highlight->setBrush(QBrush(dimensionHighlightColor));
            m_highlight->setPen(Qt::NoPen);
            // Keeps the text drawn above the highlight, which is a later child of the same label.
            m_text->setZValue(m_highlight->zValue() + 0.1);
        }
    } else {
        delete m_highlight;
        m_highlight = nullptr;
    }
    relayoutHighlight();
}

void QGraphicsDistanceIndicator::relayoutHighlight()
{
    if (m_highlight) {
        // Copying the text's box, position and rotation makes the fill cover the text in either
        // orientation.
        m_highlight->setRect(m_text->boundingRect());
        m_highlight->setPos(m_text->pos());
        m_highlight->setRotation(m_text->rotation());
        m_text->setPen(QPen(Qt::black, 0));
    } else {
        m_text->setPen(QPen(Qt::white, 0));
    }
}
