#pragma once

#include "model/EntityInterfaces.h"
#include "model/HomeEntityBase.h"

class HomeWall;

// An opening set into a wall (door or window): a width and a position along the
// wall's line. It belongs to its wall, which indexes and saves it.
class WallAttachment : public HomeEntityBase, public IResizableEntity
{
public:
    HomeWall* wall() const { return m_wall; }
    float width() const { return m_width; }
    // Distance along the wall's line from its position1 to the near edge of the opening
    // (the "position" property; IMovableEntity::position answers the point instead).
    float positionAlongWall() const { return m_position; }

    // Unclamped.
    void setPosition(float position);
    // Brings the opening between the wall's ends, as positionWithinWall says.
    void keepInWall();
    // The position clamped so that the opening, at its width, never starts before the
    // wall's first end and never ends past its second; wider than the wall, it starts at
    // the first end.
    float positionWithinWall(float position) const;
    // Clamped to [0, wall length - position], and never below 0 when the opening lies
    // past the wall's second end.
    void setWidth(float width);
    // Leaves the wall: removeAttachment, then detached, then no wall.
    void detachFromWall();

    void destroy() override;
    void* queryInterface(int number) override;
    OrientedBox2D outline() override;

    Vec2 position() override;
    // Projects the point onto the wall's line and keeps the opening between the ends;
    // false when the point lies before position1.
    bool setPosition(Vec2 point) override;
    Vec2 size() override { return Vec2(m_width, 1.0f); }
    void setSize(Vec2 size) override { setWidth(size.x); }
    // The opening from the point's place on the wall, at that width, cut at the wall's
    // ends: a resize keeps the edge it holds even near an end of the wall.
    bool setPositionAndSize(Vec2 point, Vec2 size) override;
    // The distance along the wall and the width, unclamped: a point would round the
    // distance, and the clamps of the moment could cut what the opening had.
    Vec2 savedPosition() override { return Vec2(m_position, 0.0f); }
    void restorePosition(Vec2 saved) override { setPosition(saved.x); }
    Vec2 savedSize() override { return Vec2(m_width, 1.0f); }
    void restoreSize(Vec2 saved) override;
    int resizeMode() override { return 0; }
    Vec2 axis() override;

    Signal<void(WallAttachment*, HomeWall*)> detached;

    // The base properties, then "position" and "width".
    static void registerAttachmentProperties(ClassDefinitionBase& definition);

protected:
    explicit WallAttachment(float width) : m_width(width) {}
    ~WallAttachment() override = default;

    float wallLength() const;

private:
    friend class HomeWall;

    HomeWall* m_wall = nullptr;
    float m_width;
    float m_position = 0.0f;
};
