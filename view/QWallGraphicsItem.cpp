/*
 * Draws one wall in its own frame and keeps it in step with the model. The constructor builds the
 * body, two face lines, two end caps and a group for door and window items, then draws the wall
 * and creates items for the attachments it already has. drawWall insets the faces against joined
 * walls through faceInsets, chooses the caps through endLineShown, and rotates the item.
 * updateGeometry also has joined walls redrawn when the corner source reports a change.
 */
#include "view/QWallGraphicsItem.h"

#include "model/HomeDoor.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"
#include "view/PlanColors.h"
#include "view/QHomeScene2D.h"
#include "view/QPlanDetailItem.h"
#include "view/QWallDoorGraphicsItem.h"
#include "view/QWallWndGraphicsItem.h"

#include <QBrush>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QPen>

namespace {

enum CornerBits { SideOne = 1, SideTwo = 2, Continues = 8 };

// An end line closes an open end; it hides where side walls close the corner, unless
// the wall goes on through a T.
bool endLineShown(int bits)
{
    // A cap is hidden when both sides are joined. With one side joined it shows only if Continues
    // is set, and with no joint it always shows.
    const bool one = bits & SideOne;
    const bool two = bits & SideTwo;
    if (one && two)
        return false;
    if (one || two)
        return bits & Continues;
    return true;
}

// Where the faces begin and end, inset against the joined walls.
struct FaceInsets
{
    // s0 and e0 inset faceA and faceB at the start end; b1 and a1 pull faceA and faceB back from
    // the finish end.
    float s0 = 0, e0 = 0, a1 = 0, b1 = 0;
    int bits0 = 0, bits1 = 0;
};

FaceInsets faceInsets(HomeWall* wall)
{
    FaceInsets in;
    // A free-angle wall gets zero insets and zero bits, so both of its caps show.
    if (wall->direction() == HomeWall::FreeAngle)
        return in;
    float t1 = 0, t2 = 0, o1 = 0, o2 = 0;
    in.bits0 = wall->cornerJoints(HomeWall::StartEnd, t1, t2, o1, o2);
    t1 *= 70; t2 *= 70; o1 *= 70; o2 *= 70;
    if (in.bits0 & SideOne) {
        // Take a side-one joint with thickness 14 in scene units and no offset: faceA starts 7
        // units in. faceB then starts at -7 unless SideTwo or Continues is also set.
        in.s0 = t1 / 2 + o1;
        if (!(in.bits0 & (SideTwo | Continues)))
            in.e0 = -t1 / 2 + o1;
    }
    if (in.bits0 & SideTwo) {
        in.e0 = t2 / 2 - o2;
        if (!(in.bits0 & (SideOne | Continues)))
            in.s0 = -t2 / 2 - o2;
    }
    // The outputs are reset so that no value from the start end can carry into the finish end's
    // insets.
    t1 = t2 = o1 = o2 = 0;
    in.bits1 = wall->cornerJoints(HomeWall::FinishEnd, t1, t2, o1, o2);
    t1 *= 70; t2 *= 70; o1 *= 70; o2 *= 70;
    if (in.bits1 & SideOne) {
        in.a1 = t1 / 2 - o1;
        if (!(in.bits1 & (SideTwo | Continues)))
            in.b1 = -t1 / 2 - o1;
    }
    if (in.bits1 & SideTwo) {
        in.b1 = t2 / 2 + o2;
        if (!(in.bits1 & (SideOne | Continues)))
            in.a1 = -t2 / 2 + o2;
    }
    return in;
}

} // namespace

QWallGraphicsItem::QWallGraphicsItem(QGraphicsScene* scene, HomeWall* wall)
    : QBaseHomeGraphicsItem(nullptr, scene, wall)
    , m_wall(wall)
    , m_cornerSource(wall)
{
    if (auto* plan = qobject_cast<QHomeScene2D*>(scene))
        plan->addWallItem(this);
    const QPen light(itemLightColor, 0);
    m_body = new QPlanDetailItem<QGraphicsRectItem>(this, this);
    m_body->setPen(QPen(Qt::black, 0));
    m_body->setBrush(QBrush(itemLightColor));
    m_faceA = new QPlanDetailItem<QGraphicsLineItem>(this, this);
    m_faceB = new QPlanDetailItem<QGraphicsLineItem>(this, this);
    m_cap0 = new QPlanDetailItem<QGraphicsLineItem>(this, this);
    m_cap1 = new QPlanDetailItem<QGraphicsLineItem>(this, this);
    for (QGraphicsLineItem* line : {m_faceA, m_faceB, m_cap0, m_cap1})
        line->setPen(light);
    m_connections.connectFunction(wall->changed, [this](HomeEntityBase*) { updateGeometry(); });
    m_connections.connect(wall->directionChanged, this, &QWallGraphicsItem::updateGeometry);
    m_connections.connect(wall->attachmentAdded, this, &QWallGraphicsItem::createAttachmentItem);
    // The group is made before drawWall, which positions it, and before the attachment items,
    // which take it as their parent.
    m_group = new QGraphicsItemGroup(this);
    drawWall();
    for (WallAttachment* attachment : wall->attachments())
        createAttachmentItem(attachment);
}

QWallGraphicsItem::~QWallGraphicsItem()
{
    if (auto* plan = qobject_cast<QHomeScene2D*>(scene()))
        plan->removeWallItem(this);
}

void QWallGraphicsItem::updateGeometry()
{
    drawWall();
    // retake reports whether what the joined walls' corners take from this wall has changed; if
    // not, only this wall is redrawn.
    if (!m_cornerSource.retake(m_wall))
        return;
    if (auto* plan = qobject_cast<QHomeScene2D*>(scene()))
        plan->redrawWallsJoinedTo(m_wall);
}

void QWallGraphicsItem::drawWall()
{
    const Vec2 d = m_wall->position2() - m_wall->position1();
    const float length = d.length() * 70;
    const float h = m_wall->thickness() * 70 / 2;
    const float o = m_wall->offset() * 70;
    setPos(m_wall->position1().toScenePoint());
    // The group is shifted by the offset so that attachments sit with y = 0 on the middle of the
    // body, which runs from -h - o to h - o.
    m_group->setPos(0, -o);
    if (m_wall->hasNoLength()) {
        drawNothing();
        return;
    }

    const FaceInsets in = faceInsets(m_wall);
    m_faceA->setLine(in.s0, -h - o, length - in.b1, -h - o);
    m_faceB->setLine(in.e0, h - o, length - in.a1, h - o);
    m_cap0->setLine(0, -h - o, 0, h - o);
    m_cap1->setLine(length, -h - o, length, h - o);
    // Hidden only together, by a drawing of no length.
    if (!m_faceA->isVisibleTo(this)) {
        m_faceA->show();
        m_faceB->show();
    }
    m_cap0->setVisible(endLineShown(in.bits0));
    m_cap1->setVisible(endLineShown(in.bits1));
    m_body->setRect(0, -h - o, length, 2 * h);
    // paint draws from the item's own rect when in box mode.
    setRect(m_body->rect());
    m_body->setVisible(m_wall->isHeavy());
    setRotation(d.angle());
}

void QWallGraphicsItem::drawNothing()
{
    for (QGraphicsLineItem* line : {m_faceA, m_faceB, m_cap0, m_cap1}) {
        line->setLine(QLineF());
        line->hide();
    }
    m_body->setRect(QRectF());
    m_body->hide();
    setRect(QRectF());
    setRotation(0);
}

bool QWallGraphicsItem::drawsAsBox(qreal pixelsPerUnit) const
{
    // Thickness 0.2 becomes 14 scene units; at 0.05 pixels per unit that is 0.7 pixels, so the
    // wall draws as a box.
    return m_wall->thickness() * 70 * pixelsPerUnit < 1;
}

void QWallGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    // Outside box mode the child items draw everything, and paint adds nothing.
    if (!drawsAsBox(option->levelOfDetailFromTransform(painter->worldTransform())))
        return;
    // Thinner than a pixel, the box is a line along its middle; one pixel wide, it gains
    // nothing from antialiasing, which costs most of its drawing.
    const QRectF box = rect();
    // A wall of no length has no box, and no line to stand for it.
    if (box.isNull())
        return;
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(itemLightColor, 0));
    painter->drawLine(QLineF(box.left(), box.center().y(), box.right(), box.center().y()));
    // The antialiasing hint is put back as it was found, for the items painted after this one.
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void QWallGraphicsItem::createAttachmentItem(WallAttachment* attachment)
{
    // New items are parented to the group. Attachment types other than door and window get no
    // item.
    switch (attachment->typeId()) {
    case TypeHomeDoor:
        new QWallDoorGraphicsItem(m_group, scene(), m_wall, static_cast<HomeDoor*>(attachment));
        break;
    case TypeHomeWindow:
        new QWallWndGraphicsItem(m_group, scene(), m_wall, static_cast<HomeWindow*>(attachment));
        break;
    default:
        break;
    }
}
