#pragma once

#include "model/ClassDefinition.h"
#include "model/HomeEntityBase.h"
#include "model/LineSegment.h"

#include <utility>
#include <vector>

class WallAttachment;
class WallLink;

// A straight wall between two ends, joined to other walls at corners and
// T-junctions through pairs of WallLink records, holding its doors and windows.
// Wall frame: x runs from position1 towards position2, y along its perpendicular;
// the body spans y from -thickness/2 - offset to thickness/2 - offset.
class HomeWall : public HomeEntityBase
{
public:
    // The parts of a wall that joints name.
    enum Component { StartEnd = 0, FinishEnd = 1, Body = 2, NoComponent = 999 };
    enum Direction { Horizontal = 0, Vertical = 1, FreeAngle = 2 };

    HomeWall();

    static const ClassDefinition<HomeWall>& staticDefinition();
    static void registerProperties(ClassDefinitionBase& definition);

    const char* className() const override { return "HomeWall"; }
    int typeId() const override { return TypeHomeWall; }
    const ClassDefinitionBase* classDefinition() const override { return &staticDefinition(); }
    XmlNode* toXml(XmlDocument* document) override;
    void fromXml(const XmlNode* element) override;
    int typeMask() const override { return MaskWall; }
    OrientedBox2D outline() override;
    // Resolves the joints read from a file and watches their walls like linkTo does.
    void afterLoad(const SaveIdMap& entities) override;
    // Hides or restores the wall towards its neighbours and its doors and windows.
    void setActive(bool active) override;

    const Vec2& position1() const { return m_position1; }
    const Vec2& position2() const { return m_position2; }
    float thickness() const { return m_thickness; }
    int direction() const { return m_direction; }
    bool isHeavy() const { return m_isHeavy; }
    float offset() const { return m_offset; }
    const std::vector<WallAttachment*>& attachments() const { return m_attachments; }
    const std::vector<WallLink*>& links() const { return m_links; }

    bool isHorizontal() const { return m_direction == Horizontal; }
    bool isVertical() const { return m_direction == Vertical; }
    bool isFreeAngle() const { return !isHorizontal() && !isVertical(); }
    // Shorter than a thousandth of a scene unit (70 to the metre): drawn as nothing, and
    // taken for the one place its ends share by every corner search and joint follow-up.
    // Walls the tools make are either of length 0 or far longer.
    bool hasNoLength() const;

    Vec2 endPoint(bool first) const { return first ? m_position1 : m_position2; }
    Vec2 endPointAt(int component) const { return component == StartEnd ? m_position1 : m_position2; }
    Vec2 linkEndPoint(const WallLink& link) const;
    // From the given end into the wall; zero for the body or none.
    Vec2 directionFrom(int component) const;
    LineSegment centerLine() const { return LineSegment(m_position1, m_position2); }
    bool isLinkedTo(const HomeWall* wall) const;
    // The body without the grab margin of outline().
    OrientedBox2D bodyBox() const;

    void setPosition1(Vec2 p, bool silent = false);
    void setPosition2(Vec2 p);
    // Undo's way back: both ends as they were stored, without the direction's adjustment.
    void setEnds(Vec2 p1, Vec2 p2);
    void setDirection(int direction);
    void setThickness(float thickness);
    void setOffset(float offset);
    void setIsHeavy(bool heavy);
    // For code that writes "isHeavy" or "thickness" directly (property undo): gives the
    // doors and windows the state the setters would have given them.
    void reapplyAttachmentState();

    // Joins two walls at the given components; moves nothing.
    static void linkTo(HomeWall* a, int ca, HomeWall* b, int cb);
    // Every link of the cluster that meets at this wall's component, through ends and bodies.
    void collectLinksAt(int component, std::vector<WallLink*>& out);
    // The cluster as the corner drawn there sees it: a wall of no length met by an end
    // stands for the place both its ends share, so the walls joined at its other end meet
    // there too; it neither closes nor continues the corner, so the links to it are left out.
    void collectCornerLinksAt(int component, std::vector<WallLink*>& out);
    // Every wall met at this wall's ends or along its body, directly or through other
    // walls, a wall of no length standing for the place its ends share: the walls whose
    // drawn corners may take this wall's faces.
    std::vector<HomeWall*> wallsJoined();

    void addAttachment(WallAttachment* attachment);
    void removeAttachment(WallAttachment* attachment);

    // Joint follow-up: this wall moves to meet source, which holds link (whose target is this wall).
    // One outermost updateLinks* call and all it sets off follow each joint record at most once.
    void updateLinkGeometry(HomeWall* source, WallLink* link);
    void updateLinksAt(HomeWall* except, int component);
    void updateLinksExcept(HomeWall* except);
    void updateLinksTo(HomeWall* wall);
    // Where this wall's ends go when its component meets source's sourceComponent and
    // source moved; nothing is changed.
    std::pair<Vec2, Vec2> followedEnds(const HomeWall& source, int sourceComponent, int component) const;

    // Grab tests and drag limits for the wall tools.
    int componentAt(float x, float y) const;
    int endDragMode(float x, float y, int& component);
    void sceneBodyRect(Vec2& min, Vec2& max) const;
    bool hitBody(float x, float y, Vec2& min, Vec2& max) const;
    float minFaceX() const;
    float maxFaceX() const;
    float minFaceY() const;
    float maxFaceY() const;
    void moveLimitsX(float& minX, float& maxX, bool& hasMin, bool& hasMax);
    void moveLimitsY(float& minY, float& maxY, bool& hasMin, bool& hasMax);
    void jointMoveLimitsX(int component, bool& found, float& value);
    void jointMoveLimitsY(int component, bool& found, float& value);
    BoundingBox2D slideLimits(int component) const;
    // Bits: 1 and 2 a wall turning to either side closes the corner, 8 a parallel wall continues;
    // the walls are those of collectCornerLinksAt.
    // A side wall's offset comes negated when it meets this wall end 0 to end 0 or end 1 to
    // end 1, so that it moves that wall's faces along this one alike whichever way it was drawn.
    int cornerJoints(int component, float& thickness1, float& thickness2, float& offset1, float& offset2);

    Signal<void()> directionChanged;
    Signal<void(WallAttachment*)> attachmentAdded;

    // Nested follow-up updates stop at this depth, so a crafted long chain cannot
    // exhaust the stack; networks the tools draw stay far below it.
    static constexpr int maxFollowDepth = 4000;

protected:
    ~HomeWall() override;

private:
    // A horizontal or vertical wall's second end stays on the line through its first.
    Vec2 keptOnRunLine(Vec2 second) const;
    // Every change of the stored ends goes through here, so a listening record hears it.
    void writeEnds(Vec2 p1, Vec2 p2);
    void emitChanged() { changed.emit(this); }
    void collectCluster(int component, bool throughPoints, std::vector<WallLink*>& out);
    void unlinkNeighbours();
    void relinkNeighbours();
    void onLinkedWallDestroyed(EntityBase* gone);
    // Every record of another wall goes in through here: its holder must drop it when
    // that wall is destroyed, or the record would dangle.
    void addLink(WallLink* link);
    // Idempotent.
    void watch(HomeWall* wall);
    void forgetWatch(HomeWall* wall);
    // A wall of no length whose two ends are joined at one joint.
    bool isJointPoint();
    void followAsPoint(HomeWall* source, const WallLink& link);
    void followFreeAngle(HomeWall* source, const WallLink& link);
    void followParallel(HomeWall* source, const WallLink& link);
    void followPerpendicular(HomeWall* source, const WallLink& link);
    void moveLimits(bool alongX, float& minValue, float& maxValue, bool& hasMin, bool& hasMax);
    void jointMoveLimits(bool alongX, int component, bool& found, float& value);
    void readLinks(const XmlNode* element);
    void readAttachments(const XmlNode* element);

    Vec2 m_position1;
    Vec2 m_position2;
    float m_thickness = 0.1f;
    int m_direction = FreeAngle;
    bool m_isHeavy = false;
    float m_offset = 0.0f;
    std::vector<WallLink*> m_links;
    std::vector<WallAttachment*> m_attachments;
    // Walls whose destroyed signal this wall listens to, once each.
    std::vector<HomeWall*> m_watched;
};
