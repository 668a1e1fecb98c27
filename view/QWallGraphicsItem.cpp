#include "view/QWallGraphicsItem.h"

#include "model/HomeDoor.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"
#include "model/WallLink.h"
#include "view/PlanColors.h"
#include "view/QPlanDetailItem.h"
#include "view/QWallDoorGraphicsItem.h"
#include "view/QWallWndGraphicsItem.h"

#include <QBrush>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QPen>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Every wall item by its wall (a wall has one item per scene), so that a wall can have
// the walls joined to it redrawn.
std::unordered_multimap<const HomeWall*, QWallGraphicsItem*>& wallItems()
{
    static std::unordered_multimap<const HomeWall*, QWallGraphicsItem*> items;
    return items;
}

std::pair<bool, bool> wayOf(const HomeWall* wall)
{
    const Vec2 run = wall->position2() - wall->position1();
    return {run.x < 0, run.y < 0};
}

enum CornerBits { SideOne = 1, SideTwo = 2, Continues = 8 };

// An end line closes an open end; it hides where side walls close the corner, unless
// the wall goes on through a T.
bool endLineShown(int bits)
{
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
    float s0 = 0, e0 = 0, a1 = 0, b1 = 0;
    int bits0 = 0, bits1 = 0;
};

FaceInsets faceInsets(HomeWall* wall)
{
    FaceInsets in;
    if (wall->direction() == HomeWall::FreeAngle)
        return in;
    float t1 = 0, t2 = 0, o1 = 0, o2 = 0;
    in.bits0 = wall->cornerJoints(HomeWall::StartEnd, t1, t2, o1, o2);
    t1 *= 70; t2 *= 70; o1 *= 70; o2 *= 70;
    if (in.bits0 & SideOne) {
        in.s0 = t1 / 2 + o1;
        if (!(in.bits0 & (SideTwo | Continues)))
            in.e0 = -t1 / 2 + o1;
    }
    if (in.bits0 & SideTwo) {
        in.e0 = t2 / 2 - o2;
        if (!(in.bits0 & (SideOne | Continues)))
            in.s0 = -t2 / 2 - o2;
    }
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
    , m_drawnThickness(wall->thickness())
    , m_drawnOffset(wall->offset())
    , m_drawnDirection(wall->direction())
    , m_drawnWay(wayOf(wall))
{
    wallItems().emplace(wall, this);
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
    m_connections.connect(wall->attachmentAdded, this, &QWallGraphicsItem::createAttachmentItem);
    m_group = new QGraphicsItemGroup(this);
    updateGeometry();
    for (WallAttachment* attachment : wall->attachments())
        createAttachmentItem(attachment);
}

QWallGraphicsItem::~QWallGraphicsItem()
{
    auto [first, last] = wallItems().equal_range(m_wall);
    for (auto it = first; it != last; ++it) {
        if (it->second == this) {
            wallItems().erase(it);
            break;
        }
    }
}

void QWallGraphicsItem::updateGeometry()
{
    drawWall();
    // Exact comparison: any change of what the neighbours' corners use redraws them;
    // during drags these stay as they were and nothing more is done.
    const bool sidesChanged = m_wall->thickness() != m_drawnThickness || m_wall->offset() != m_drawnOffset
        || m_wall->direction() != m_drawnDirection || wayOf(m_wall) != m_drawnWay;
    if (!sidesChanged)
        return;
    m_drawnThickness = m_wall->thickness();
    m_drawnOffset = m_wall->offset();
    m_drawnDirection = m_wall->direction();
    m_drawnWay = wayOf(m_wall);
    redrawJoinedWalls();
}

void QWallGraphicsItem::redrawJoinedWalls()
{
    std::vector<WallLink*> links;
    m_wall->collectLinksAt(HomeWall::StartEnd, links);
    m_wall->collectLinksAt(HomeWall::FinishEnd, links);
    std::vector<const HomeWall*> walls;
    for (const WallLink* link : links)
        if (std::find(walls.begin(), walls.end(), link->target) == walls.end())
            walls.push_back(link->target);
    for (const HomeWall* wall : walls) {
        auto [first, last] = wallItems().equal_range(wall);
        for (auto it = first; it != last; ++it)
            it->second->drawWall();
    }
}

void QWallGraphicsItem::drawWall()
{
    const Vec2 d = m_wall->position2() - m_wall->position1();
    const float length = d.length() * 70;
    const float h = m_wall->thickness() * 70 / 2;
    const float o = m_wall->offset() * 70;
    setPos(m_wall->position1().toScenePoint());
    // A wall of no length draws nothing, and nothing of what it drew at its last length.
    if (length < 0.001f) {
        m_faceA->setLine(QLineF());
        m_faceB->setLine(QLineF());
        m_cap0->hide();
        m_cap1->hide();
        m_body->hide();
        setRect(QRectF());
        return;
    }

    const FaceInsets in = faceInsets(m_wall);
    m_faceA->setLine(in.s0, -h - o, length - in.b1, -h - o);
    m_faceB->setLine(in.e0, h - o, length - in.a1, h - o);
    m_cap0->setLine(0, -h - o, 0, h - o);
    m_cap1->setLine(length, -h - o, length, h - o);
    m_cap0->setVisible(endLineShown(in.bits0));
    m_cap1->setVisible(endLineShown(in.bits1));
    m_body->setRect(0, -h - o, length, 2 * h);
    setRect(m_body->rect());
    m_body->setVisible(m_wall->isHeavy());
    setRotation(d.angle());
    m_group->setPos(0, -o);
}

bool QWallGraphicsItem::drawsAsBox(qreal pixelsPerUnit) const
{
    return m_wall->thickness() * 70 * pixelsPerUnit < 1;
}

void QWallGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (!drawsAsBox(option->levelOfDetailFromTransform(painter->worldTransform())))
        return;
    // Thinner than a pixel, the box is a line along its middle; one pixel wide, it gains
    // nothing from antialiasing, which costs most of its drawing.
    const QRectF box = rect();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(itemLightColor, 0));
    painter->drawLine(QLineF(box.left(), box.center().y(), box.right(), box.center().y()));
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void QWallGraphicsItem::createAttachmentItem(WallAttachment* attachment)
{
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
