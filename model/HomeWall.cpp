/*
 * Keeps a wall's two ends, thickness, offset, direction and heaviness, its links to other walls,
 * its doors and windows, and the walls it watches for destruction. Every change of the ends goes
 * through writeEnds, so WallEndsRecord hears of it before the values change; the setters then emit
 * changed, while a direction change emits its own signal. Activation and heaviness decide whether
 * the attachments are visible, and the scene manager, when one is found, indexes attachments as
 * they are added and removed.
 */
#include "model/HomeWall.h"

#include "model/I2DSceneManager.h"
#include "model/WallAttachment.h"
#include "model/WallEndsRecord.h"
#include "model/WallLink.h"

#include <algorithm>

HomeWall::HomeWall() = default;

HomeWall::~HomeWall()
{
    // Disconnects first, so the destruction of a watched wall can no longer call back into this
    // one.
    for (HomeWall* wall : m_watched)
        wall->destroyed.disconnect(this, &HomeWall::onLinkedWallDestroyed);
    // The link records are owned here and deleted with the wall.
    for (WallLink* link : m_links)
        delete link;
    m_links.clear();
    // Each attachment takes itself out of the vector while it is destroyed.
    const std::vector<WallAttachment*> attachments = m_attachments;
    for (WallAttachment* attachment : attachments)
        attachment->destroy();
}

const ClassDefinition<HomeWall>& HomeWall::staticDefinition()
{
    static const ClassDefinition<HomeWall> definition("HomeWall");
    return definition;
}

void HomeWall::registerProperties(ClassDefinitionBase& definition)
{
    registerHomeEntityProperties(definition);
    definition.addFloatProperty("thickness", &HomeWall::m_thickness);
    definition.addVec2Property("position1", &HomeWall::m_position1);
    definition.addVec2Property("position2", &HomeWall::m_position2);
    definition.addIntProperty("direction", &HomeWall::m_direction);
    definition.addBoolProperty("isHeavy", &HomeWall::m_isHeavy);
    definition.addFloatProperty("offset", &HomeWall::m_offset);
}

Vec2 HomeWall::linkEndPoint(const WallLink& link) const
{
    return endPointAt(link.selfComponent);
}

bool HomeWall::hasNoLength() const
{
    return (m_position2 - m_position1).length() * 70 < 0.001f;
}

Vec2 HomeWall::directionFrom(int component) const
{
    if (component == StartEnd)
        return m_position2 - m_position1;
    if (component == FinishEnd)
        return m_position1 - m_position2;
    return Vec2();
}

bool HomeWall::isLinkedTo(const HomeWall* wall) const
{
    return std::any_of(m_links.begin(), m_links.end(), [wall](const WallLink* l) { return l->target == wall; });
}

OrientedBox2D HomeWall::outline()
{
    OrientedBox2D box = bodyBox();
    // Widened by 1/14 on each side, the same reach as flatPieceReach, so a thin wall can still be
    // grabbed.
    box.localMin.y -= 1.0f / 14;
    box.localMax.y += 1.0f / 14;
    return box;
}

OrientedBox2D HomeWall::bodyBox() const
{
    Vec2 u = m_position2 - m_position1;
    const float length = u.normalize();
    const float half = m_thickness / 2;
    // A thickness of 0.2 with offset 0.05 gives a body from y = -0.15 to 0.05.
    return OrientedBox2D(Vec2(0.0f, -half - m_offset), Vec2(length, half - m_offset), u, m_position1);
}

Vec2 HomeWall::keptOnRunLine(Vec2 second) const
{
    // A horizontal wall from (0, 0) asked to end at (3, 0.4) ends at (3, 0); a free-angle wall
    // keeps the point as given.
    if (isHorizontal())
        second.y = m_position1.y;
    else if (isVertical())
        second.x = m_position1.x;
    return second;
}

void HomeWall::writeEnds(Vec2 p1, Vec2 p2)
{
    // The record is told before the write, so it can still read the old ends, and only when an end
    // really moves.
    if (p1 != m_position1 || p2 != m_position2)
        WallEndsRecord::endsChanging(this);
    m_position1 = p1;
    m_position2 = p2;
}

void HomeWall::setPosition1(Vec2 p, bool silent)
{
    // The first end is written without the run-line adjustment; silent skips only the signal, not
    // the record.
    writeEnds(p, m_position2);
    if (!silent)
        emitChanged();
}

void HomeWall::setPosition2(Vec2 p)
{
    writeEnds(m_position1, keptOnRunLine(p));
    emitChanged();
}

void HomeWall::setEnds(Vec2 p1, Vec2 p2)
{
    writeEnds(p1, p2);
    emitChanged();
}

void HomeWall::setDirection(int direction)
{
    m_direction = direction;
    writeEnds(m_position1, keptOnRunLine(m_position2));
    directionChanged.emit();
}

void HomeWall::setThickness(float thickness)
{
    m_thickness = thickness;
    emitChanged();
    for (std::size_t i = 0; i < m_attachments.size(); ++i)
        m_attachments[i]->changed.emit(m_attachments[i]);
}

void HomeWall::setOffset(float offset)
{
    m_offset = offset;
    emitChanged();
}

void HomeWall::setIsHeavy(bool heavy)
{
    m_isHeavy = heavy;
    for (std::size_t i = 0; i < m_attachments.size(); ++i)
        m_attachments[i]->setVisible(!heavy);
    emitChanged();
}

void HomeWall::reapplyAttachmentState()
{
    for (std::size_t i = 0; i < m_attachments.size(); ++i) {
        WallAttachment* attachment = m_attachments[i];
        // An inactive wall keeps its openings hidden until it is activated again.
        if (isActive())
            attachment->setVisible(!m_isHeavy);
        attachment->changed.emit(attachment);
    }
}

void HomeWall::setActive(bool active)
{
    HomeEntityBase::setActive(active);
    // Deactivating hides every attachment; activating shows them unless the wall is heavy, in
    // which case they stay hidden.
    if (!active || !m_isHeavy) {
        for (std::size_t i = 0; i < m_attachments.size(); ++i)
            m_attachments[i]->setVisible(active);
    }
    if (active)
        relinkNeighbours();
    else
        unlinkNeighbours();
}

void HomeWall::addAttachment(WallAttachment* attachment)
{
    m_attachments.push_back(attachment);
    // The attachment learns its wall before the index and the listeners see it.
    attachment->m_wall = this;
    if (I2DSceneManager* index = I2DSceneManager::find())
        index->addEntity(attachment);
    attachmentAdded.emit(attachment);
}

void HomeWall::removeAttachment(WallAttachment* attachment)
{
    auto it = std::find(m_attachments.begin(), m_attachments.end(), attachment);
    // An attachment not held here is ignored.
    if (it == m_attachments.end())
        return;
    if (I2DSceneManager* index = I2DSceneManager::find())
        index->removeEntity(attachment);
    m_attachments.erase(it);
}
