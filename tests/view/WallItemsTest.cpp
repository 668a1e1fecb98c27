#include "view/PlanViewFixture.h"

#include "model/CreateWallCommand.h"
#include "model/DeleteEntityCommand.h"
#include "model/HomeDoor.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"
#include "model/ICommandManager.h"
#include "model/PropertyModifyCommand.h"
#include "model/WallModifyCommand.h"
#include "view/QWallDoorGraphicsItem.h"
#include "view/QWallGraphicsItem.h"
#include "view/QWallWndGraphicsItem.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QPen>

#include <functional>
#include <string>

namespace {

constexpr int H = HomeWall::Horizontal;
constexpr int V = HomeWall::Vertical;

// A line item's ends in scene units.
QLineF sceneLine(const QGraphicsLineItem* item)
{
    return QLineF(item->mapToScene(item->line().p1()), item->mapToScene(item->line().p2()));
}

void expectLine(const QGraphicsLineItem* item, QLineF expected, const char* what)
{
    const QLineF line = sceneLine(item);
    const bool same = (QLineF(line.p1(), expected.p1()).length() < 1e-3 && QLineF(line.p2(), expected.p2()).length() < 1e-3)
        || (QLineF(line.p1(), expected.p2()).length() < 1e-3 && QLineF(line.p2(), expected.p1()).length() < 1e-3);
    EXPECT_TRUE(same) << what << ": " << line.x1() << "," << line.y1() << " - " << line.x2() << "," << line.y2();
}

// What a wall item draws, in scene units to a thousandth: its faces, the end lines it
// shows and its body when it is filled.
std::string drawnOutline(const QWallGraphicsItem* item)
{
    QString drawn;
    const auto point = [&drawn](QPointF p) { drawn += QString::asprintf("(%.3f, %.3f)", p.x(), p.y()); };
    const std::pair<const char*, const QGraphicsLineItem*> lines[] = {
        {"faceA", item->faceA()}, {"faceB", item->faceB()}, {"cap0", item->cap0()}, {"cap1", item->cap1()}};
    for (const auto& [name, line] : lines) {
        if (!line->isVisibleTo(item))
            continue;
        drawn += QString::fromLatin1(name) + ' ';
        point(sceneLine(line).p1());
        point(sceneLine(line).p2());
        drawn += ' ';
    }
    if (item->body()->isVisibleTo(item))
        for (QPointF corner : item->body()->mapToScene(item->body()->rect()))
            point(corner);
    return drawn.toStdString();
}

class WallItemsTest : public PlanViewFixture
{
protected:
    QWallGraphicsItem* itemOf(const HomeWall* wall)
    {
        for (QWallGraphicsItem* item : itemsOf<QWallGraphicsItem>())
            if (item->entity() == wall)
                return item;
        return nullptr;
    }
    template <typename Attachment>
    Attachment* attach(HomeWall* wall, float position, float width)
    {
        auto* a = new Attachment();
        wall->addAttachment(a);
        a->setPosition(position);
        a->setWidth(width);
        return a;
    }
    // Every wall the plan shows draws what an item built now for its wall would draw.
    void expectEveryWallDrawnAsNew(const char* when)
    {
        for (QWallGraphicsItem* item : itemsOf<QWallGraphicsItem>()) {
            auto* wall = static_cast<HomeWall*>(item->entity());
            if (!wall->isActive())
                continue;
            QWallGraphicsItem fresh(nullptr, wall);
            EXPECT_EQ(drawnOutline(item), drawnOutline(&fresh))
                << when << ": the wall from " << wall->position1().x << "," << wall->position1().y << " to "
                << wall->position2().x << "," << wall->position2().y << " keeps corners drawn for its neighbours' old faces";
        }
    }
};

TEST_F(WallItemsTest, OneItemPerWallAndNoneForOtherDocumentEntities)
{
    HomeWall* wall = addWall({0, 0}, {2, 0}, H);
    for (int type : {TypeHomeDocument, TypeSymbolDefine, TypeWallLink})
        document()->addEntity(new PlainEntity(type));
    attach<HomeDoor>(wall, 0.5f, 0.8f);
    ASSERT_EQ(itemsOf<QWallGraphicsItem>().size(), 1u);
    EXPECT_EQ(itemOf(wall)->scene(), scene());
    const auto doors = itemsOf<QWallDoorGraphicsItem>();
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0]->parentItem(), itemOf(wall)->group());
    EXPECT_EQ(itemsOf<QBaseHomeGraphicsItem>().size(), 2u);
}

TEST_F(WallItemsTest, FreeStandingWallShowsBothFacesAndBothEnds)
{
    QWallGraphicsItem* item = itemOf(addWall({0, 0}, {2, 0}, H));
    expectLine(item->faceA(), QLineF(0, -3.5, 140, -3.5), "faceA");
    expectLine(item->faceB(), QLineF(0, 3.5, 140, 3.5), "faceB");
    expectLine(item->cap0(), QLineF(0, -3.5, 0, 3.5), "cap0");
    expectLine(item->cap1(), QLineF(140, -3.5, 140, 3.5), "cap1");
    EXPECT_TRUE(item->cap0()->isVisible());
    EXPECT_TRUE(item->cap1()->isVisible());
    EXPECT_FALSE(item->body()->isVisible());
}

// An L at (2, 0): w1 horizontal on the left, w2 vertical going down, each drawn either
// way and with or without an offset. The outer faces meet at the outer corner and the
// inner faces at the inner one, whichever end each wall meets the corner with.
TEST_F(WallItemsTest, LCornerClosesTheOutlineInEveryDrawingDirection)
{
    struct Row
    {
        const char* name;
        bool w1FromCorner, w2FromCorner;
        float offset1, offset2;
        // Scene faces: w1's top and bottom y, w2's left and right x.
        float top, bottom, left, right;
    };
    // Thickness 0.1 m (7 units). An offset moves a body towards -perpendicular of its
    // drawing direction: +x drawn bodies move up, +y drawn bodies move right.
    const Row rows[] = {
        {"end 1 to end 0", false, true, 0, 0, -3.5f, 3.5f, 136.5f, 143.5f},
        {"end 1 to end 0, offsets", false, true, 0.02f, 0.03f, -4.9f, 2.1f, 138.6f, 145.6f},
        {"end 0 to end 1, offsets", true, false, 0.02f, 0.03f, -2.1f, 4.9f, 134.4f, 141.4f},
        {"end 1 to end 1, offsets", false, false, 0.02f, 0.03f, -4.9f, 2.1f, 134.4f, 141.4f},
        {"end 0 to end 0, offsets", true, true, 0.02f, 0.03f, -2.1f, 4.9f, 138.6f, 145.6f},
        {"end 0 to end 0, negative offsets", true, true, -0.02f, -0.03f, -4.9f, 2.1f, 134.4f, 141.4f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Vec2 corner(2, 0), far1(0, 0), far2(2, 2);
        HomeWall* w1 = row.w1FromCorner ? addWall(corner, far1, H) : addWall(far1, corner, H);
        HomeWall* w2 = row.w2FromCorner ? addWall(corner, far2, V) : addWall(far2, corner, V);
        w1->setOffset(row.offset1);
        w2->setOffset(row.offset2);
        const int c1 = row.w1FromCorner ? HomeWall::StartEnd : HomeWall::FinishEnd;
        const int c2 = row.w2FromCorner ? HomeWall::StartEnd : HomeWall::FinishEnd;
        HomeWall::linkTo(w1, c1, w2, c2);
        QWallGraphicsItem* a = itemOf(w1);
        QWallGraphicsItem* b = itemOf(w2);
        const QGraphicsLineItem* w1Top = row.w1FromCorner ? a->faceB() : a->faceA();
        const QGraphicsLineItem* w1Bottom = row.w1FromCorner ? a->faceA() : a->faceB();
        const QGraphicsLineItem* w2Left = row.w2FromCorner ? b->faceB() : b->faceA();
        const QGraphicsLineItem* w2Right = row.w2FromCorner ? b->faceA() : b->faceB();
        expectLine(w1Top, QLineF(0, row.top, row.right, row.top), "w1 outer");
        expectLine(w1Bottom, QLineF(0, row.bottom, row.left, row.bottom), "w1 inner");
        expectLine(w2Right, QLineF(row.right, row.top, row.right, 140), "w2 outer");
        expectLine(w2Left, QLineF(row.left, row.bottom, row.left, 140), "w2 inner");
        EXPECT_FALSE((row.w1FromCorner ? a->cap0() : a->cap1())->isVisible());
        EXPECT_FALSE((row.w2FromCorner ? b->cap0() : b->cap1())->isVisible());
        EXPECT_TRUE((row.w1FromCorner ? a->cap1() : a->cap0())->isVisible());
        EXPECT_TRUE((row.w2FromCorner ? b->cap1() : b->cap0())->isVisible());
        document()->clear();
    }
}

// A T of three walls meeting at one point: the through walls keep the end line between
// them, the stem closes against both.
TEST_F(WallItemsTest, TJunctionWhereTheWallContinues)
{
    HomeWall* left = addWall({0, 0}, {2, 0}, H);
    HomeWall* right = addWall({2, 0}, {4, 0}, H);
    HomeWall* stem = addWall({2, 0}, {2, 2}, V);
    HomeWall::linkTo(left, HomeWall::FinishEnd, right, HomeWall::StartEnd);
    HomeWall::linkTo(left, HomeWall::FinishEnd, stem, HomeWall::StartEnd);
    HomeWall::linkTo(right, HomeWall::StartEnd, stem, HomeWall::StartEnd);
    EXPECT_TRUE(itemOf(left)->cap1()->isVisible());
    EXPECT_TRUE(itemOf(right)->cap0()->isVisible());
    QWallGraphicsItem* s = itemOf(stem);
    EXPECT_FALSE(s->cap0()->isVisible());
    expectLine(s->faceA(), QLineF(143.5, 3.5, 143.5, 140), "stem face");
    expectLine(s->faceB(), QLineF(136.5, 3.5, 136.5, 140), "stem face");
}

TEST_F(WallItemsTest, ItemFollowsTheWallsChanges)
{
    HomeWall* wall = addWall({0, 0}, {2, 0}, H);
    QWallGraphicsItem* item = itemOf(wall);
    wall->setThickness(0.2f);
    wall->setPosition2({3, 0});
    expectLine(item->faceA(), QLineF(0, -7, 210, -7), "faceA");
    wall->setOffset(0.05f);
    expectLine(item->faceB(), QLineF(0, 3.5, 210, 3.5), "faceB with offset");
    EXPECT_EQ(item->group()->pos(), QPointF(0, -3.5));
}

// A room of four walls with a stem standing at one corner: a thickness or offset typed
// into the panel, its undo and its redo redraw the corners of every wall joined to the
// changed one, not only the changed wall.
TEST_F(WallItemsTest, JoinedWallsRedrawTheirCornersWhenAWallsFacesMove)
{
    struct Row
    {
        const char* property;
        std::function<void(HomeWall*)> edit;
    };
    const Row rows[] = {
        {"thickness", [](HomeWall* w) { w->setThickness(0.3f); }},
        {"offset", [](HomeWall* w) { w->setOffset(0.06f); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.property);
        HomeWall* top = addWall({0, 0}, {4, 0}, H);
        HomeWall* right = addWall({4, 0}, {4, 3}, V);
        HomeWall* bottom = addWall({4, 3}, {0, 3}, H);
        HomeWall* left = addWall({0, 3}, {0, 0}, V);
        HomeWall* stem = addWall({4, 0}, {6, 0}, H);
        HomeWall::linkTo(top, HomeWall::FinishEnd, right, HomeWall::StartEnd);
        HomeWall::linkTo(right, HomeWall::FinishEnd, bottom, HomeWall::StartEnd);
        HomeWall::linkTo(bottom, HomeWall::FinishEnd, left, HomeWall::StartEnd);
        HomeWall::linkTo(left, HomeWall::FinishEnd, top, HomeWall::StartEnd);
        HomeWall::linkTo(stem, HomeWall::StartEnd, right, HomeWall::StartEnd);
        expectEveryWallDrawnAsNew("before");

        PropertyModifyCommand::record(top, row.property, [&] { row.edit(top); });
        expectEveryWallDrawnAsNew("after the edit");
        ICommandManager::find()->undo();
        expectEveryWallDrawnAsNew("after undo");
        ICommandManager::find()->redo();
        expectEveryWallDrawnAsNew("after redo");
        ICommandManager::find()->clear();
        document()->clear();
    }
}

// Three walls meeting at one point, joined in a chain (left to right, right to stem), as
// a file may hold them: the stem's joints going and coming back redraw the corner of the
// wall that reaches it only through its neighbour.
TEST_F(WallItemsTest, AJointThatGoesOrComesBackRedrawsTheWholeCorner)
{
    HomeWall* left = addWall({0, 0}, {2, 0}, H);
    HomeWall* right = addWall({2, 0}, {4, 0}, H);
    HomeWall* stem = addWall({2, 0}, {2, 2}, V);
    HomeWall::linkTo(left, HomeWall::FinishEnd, right, HomeWall::StartEnd);
    HomeWall::linkTo(right, HomeWall::StartEnd, stem, HomeWall::StartEnd);
    expectEveryWallDrawnAsNew("joined");
    stem->setActive(false);
    expectEveryWallDrawnAsNew("the stem hidden");
    stem->setActive(true);
    expectEveryWallDrawnAsNew("the stem back");
    stem->destroy();
    expectEveryWallDrawnAsNew("the stem destroyed");
}

// A wall whose far end is dragged across its joint turns end for end: the corner it makes
// with its neighbour opens on the other side, so the neighbour's faces change too.
TEST_F(WallItemsTest, AWallTurnedEndForEndRedrawsItsNeighboursCorner)
{
    HomeWall* top = addWall({0, 0}, {2, 0}, H);
    HomeWall* side = addWall({2, 0}, {2, 2}, V);
    HomeWall::linkTo(top, HomeWall::FinishEnd, side, HomeWall::StartEnd);
    expectEveryWallDrawnAsNew("going down");
    side->setPosition2({2, -2});
    expectEveryWallDrawnAsNew("turned to go up");
}

// Plans cut down from long editing runs, each changed as a tool changes it: after the
// change, its undo and its redo, every wall draws what an item built now would draw.
// A wall of no length leaves to neither side, so a joined wall's corner turns when one
// shrinks to nothing or grows from nothing, though it runs the same way before and after.
TEST_F(WallItemsTest, EveryWallDrawsAsNewAfterEachChangeItsUndoAndItsRedo)
{
    constexpr int start = HomeWall::StartEnd, finish = HomeWall::FinishEnd, body = HomeWall::Body;
    struct Row
    {
        const char* change;
        std::function<void()> run;
    };
    // A wall of no length where two walls meet, of length 0 or too short to draw.
    const auto drawnOut = [](float length) {
        return [length] {
            HomeWall* side = addWall({0, 0}, {0, 2}, V);
            HomeWall* none = addWall({0, 0}, {length, 0}, H);
            HomeWall* dragged = addWall({length, 0}, {length, -2}, V);
            HomeWall::linkTo(side, start, none, start);
            HomeWall::linkTo(none, finish, dragged, start);
            auto* command = new WallModifyCommand();
            command->record([&] {
                dragged->setPosition1({1, 0}, true);
                dragged->setPosition2({1, -2});
                dragged->updateLinksExcept(nullptr);
            });
            ICommandManager::find()->push(command);
        };
    };
    const auto thicknessTyped = [](float length) {
        return [length] {
            HomeWall* typed = addWall({0, 2}, {0, 0}, V);
            HomeWall* none = addWall({0, 0}, {length, 0}, H);
            HomeWall* beyond = addWall({length, 0}, {3, 0}, H);
            HomeWall::linkTo(typed, finish, none, start);
            HomeWall::linkTo(none, finish, beyond, start);
            PropertyModifyCommand::record(typed, "thickness", [typed] { typed->setThickness(0.3f); });
        };
    };
    // Two walls standing at one place on a slanting wall's body, each making the other's
    // corner there; the horizontal one goes.
    const auto standingOnABody = [] {
        HomeWall* slant = addWall({0, 0}, {4, 4}, HomeWall::FreeAngle);
        HomeWall* across = addWall({2, 2}, {5, 2}, H);
        HomeWall* down = addWall({2, 2}, {2, -1}, V);
        HomeWall::linkTo(across, start, slant, body);
        HomeWall::linkTo(down, start, slant, body);
        return across;
    };
    const Row rows[] = {
        {"a wall standing on a body destroyed, beside another", [standingOnABody] { standingOnABody()->destroy(); }},
        {"a wall standing on a body deleted, beside another",
         [standingOnABody] {
             HomeWall* deleted = standingOnABody();
             deleted->setActive(false);
             ICommandManager::find()->push(new DeleteEntityCommand(deleted));
         }},
        // The new wall's start stands on a body where another wall makes a corner; its
        // own joint tells it nothing.
        {"a wall drawn from a body where a corner stands",
         [] {
             HomeWall* base = addWall({0, 0}, {6, 0}, H);
             HomeWall* post = addWall({4, 0}, {4, 2}, V);
             HomeWall* onLine = addWall({5, 0}, {4, 0}, H);
             HomeWall::linkTo(post, start, base, body);
             HomeWall::linkTo(onLine, finish, post, start);
             HomeWall* drawn = addWall({2, 0}, {2, 2}, V);
             HomeWall::linkTo(drawn, start, base, body);
         }},
        // The last wall is pulled onto the first wall's line and the short one before it
        // shrinks to nothing.
        {"a chain closed on its first wall",
         [] {
             HomeWall* first = addWall({0, 0}, {0, 1}, V);
             HomeWall* shortOne = addWall({0, 1}, {0.06f, 1}, H);
             HomeWall::linkTo(first, finish, shortOne, start);
             HomeWall* last = addWall({0.06f, 1}, {0.06f, 0.1f}, V);
             auto* command = new CreateWallCommand(last);
             command->recordJoins([&] {
                 HomeWall::linkTo(last, start, shortOne, finish);
                 HomeWall::linkTo(last, finish, first, start);
                 first->updateLinksTo(last);
             });
             ICommandManager::find()->push(command);
         }},
        {"a wall's far end dragged onto the corner it makes",
         [] {
             HomeWall* side = addWall({0, 0}, {0, 2}, V);
             HomeWall* dragged = addWall({0, 0}, {1, 0}, H);
             HomeWall::linkTo(side, start, dragged, start);
             auto* command = new WallModifyCommand();
             command->record([&] {
                 dragged->setPosition2({0, 0});
                 dragged->updateLinksAt(nullptr, finish);
             });
             ICommandManager::find()->push(command);
         }},
        {"a wall of no length drawn out by dragging the wall it joins", drawnOut(0)},
        // Too short to draw, it runs nowhere: drawn out, it turns the side wall's corner
        // though its ends keep their order.
        {"a wall 1e-6 m long drawn out by dragging the wall it joins", drawnOut(1e-6f)},
        // The wall of no length stands for the corner where the other two meet.
        {"a wall's thickness typed where it meets its neighbour through a wall of no length", thicknessTyped(0)},
        {"a wall's thickness typed where it meets its neighbour through a wall 1e-6 m long", thicknessTyped(1e-6f)},
        {"a joined wall's direction changed on its own",
         [] {
             HomeWall* side = addWall({0, 0}, {0, 2}, V);
             HomeWall* freed = addWall({0, 0}, {2, 0}, H);
             HomeWall::linkTo(side, start, freed, start);
             freed->setDirection(HomeWall::FreeAngle);
         }},
    };
    ICommandManager* commands = ICommandManager::find();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        row.run();
        expectEveryWallDrawnAsNew("after the change");
        if (!commands->doneCommands().empty()) {
            commands->undo();
            expectEveryWallDrawnAsNew("after undo");
            commands->redo();
            expectEveryWallDrawnAsNew("after redo");
        }
        commands->clear();
        document()->clear();
    }
}

TEST_F(WallItemsTest, AZeroLengthWallFollowsOnlyItsFirstEnd)
{
    HomeWall* wall = addWall({1, 1}, {1, 1}, H);
    QWallGraphicsItem* item = itemOf(wall);
    EXPECT_EQ(item->pos(), QPointF(70, 70));
    wall->setPosition1({2, 1}, false);
    EXPECT_EQ(item->pos(), QPointF(140, 70));
}

// A wall whose end is brought onto its other end keeps no face, end line or fill from
// before; drawn out again, it draws as a new item would.
TEST_F(WallItemsTest, AWallBroughtToNoLengthDrawsNothing)
{
    HomeWall* wall = addWall({0, 0}, {2, 0}, H);
    wall->setIsHeavy(true);
    QWallGraphicsItem* item = itemOf(wall);
    ASSERT_NE(drawnOutline(item), "");
    wall->setPosition2({0, 0});
    EXPECT_EQ(drawnOutline(item), "");
    QWallGraphicsItem fresh(nullptr, wall);
    EXPECT_EQ(drawnOutline(&fresh), "");
    wall->setPosition2({0, 2});
    expectEveryWallDrawnAsNew("drawn out again");
}

TEST_F(WallItemsTest, LoadBearingWallIsFilledAndHidesItsOpenings)
{
    HomeWall* wall = addWall({0, 0}, {4, 0}, H);
    attach<HomeDoor>(wall, 0.5f, 0.8f);
    attach<HomeWindow>(wall, 2.0f, 1.0f);
    wall->setIsHeavy(true);
    QWallGraphicsItem* item = itemOf(wall);
    EXPECT_TRUE(item->body()->isVisible());
    expectRect(item->body()->rect(), QRectF(0, -3.5, 280, 7), "body");
    EXPECT_EQ(item->body()->brush().color(), QColor(241, 241, 241));
    for (QGraphicsItem* opening : item->group()->childItems())
        EXPECT_FALSE(opening->isVisible());
    wall->setIsHeavy(false);
    for (QGraphicsItem* opening : item->group()->childItems())
        EXPECT_TRUE(opening->isVisible());
}

TEST_F(WallItemsTest, OpeningMaskAndJambsFollowTheWall)
{
    HomeWall* wall = addWall({0, 0}, {4, 0}, H);
    HomeDoor* door = attach<HomeDoor>(wall, 1.0f, 0.8f);
    auto* item = itemsOf<QWallDoorGraphicsItem>().at(0);
    EXPECT_EQ(item->pos(), QPointF(70, 0));
    expectRect(item->mask()->rect(), QRectF(0, -6.5, 56, 13), "mask");
    EXPECT_EQ(item->mask()->brush().color(), QColor(40, 40, 43));
    expectRect(item->jamb1()->rect(), QRectF(0, -3.5, 3.5, 7), "jamb");
    EXPECT_EQ(item->jamb1()->pos(), QPointF(-3.5, 0));
    EXPECT_EQ(item->jamb2()->pos(), QPointF(56, 0));
    wall->setThickness(0.2f);
    expectRect(item->mask()->rect(), QRectF(0, -10, 56, 20), "mask after thickness");
    door->setPosition(2.0f);
    EXPECT_EQ(item->pos(), QPointF(140, 0));
}

struct DoorRow
{
    int doorType, openType;
    bool leaf1, arc1, leaf2, arc2;
    QRectF leaf1Rect;
    int arc1Start;
    QPointF arc1Pos;
};

// W = 56 (0.8 m), T = 7 (0.1 m). Open types 0, 1 open to -y, 2, 3 to +y.
TEST_F(WallItemsTest, DoorKindsOnEachSide)
{
    const QRectF none;
    const DoorRow rows[] = {
        {0, 0, true, true, false, false, QRectF(52.5, -56, 3.5, 56), 1440, QPointF(56.5, 0.5)},
        {0, 1, true, true, false, false, QRectF(0, -56, 3.5, 56), 0, QPointF(0.5, 0.5)},
        {0, 2, true, true, false, false, QRectF(52.5, 0, 3.5, 56), 2880, QPointF(56.5, 0.5)},
        {0, 3, true, true, false, false, QRectF(0, 0, 3.5, 56), 4320, QPointF(0.5, 0.5)},
        {1, 0, true, true, true, true, QRectF(52.5, -28, 3.5, 28), 1440, QPointF(56, 0)},
        {1, 1, true, true, true, true, QRectF(52.5, -28, 3.5, 28), 1440, QPointF(56, 0)},
        {1, 2, true, true, true, true, QRectF(52.5, 0, 3.5, 28), 2880, QPointF(56, 0)},
        {1, 3, true, true, true, true, QRectF(52.5, 0, 3.5, 28), 2880, QPointF(56, 0)},
        {2, 0, true, false, true, false, QRectF(0, -3.5, 28, 3.5), -1, {}},
        {2, 3, true, false, true, false, QRectF(0, -3.5, 28, 3.5), -1, {}},
        {3, 0, true, false, false, false, QRectF(0, 4.5, 56, 3.5), -1, {}},
        {3, 1, true, false, false, false, QRectF(0, 4.5, 56, 3.5), -1, {}},
        {3, 2, true, false, false, false, QRectF(0, -8, 56, 3.5), -1, {}},
        {3, 3, true, false, false, false, QRectF(0, -8, 56, 3.5), -1, {}},
    };
    HomeWall* wall = addWall({0, 0}, {4, 0}, H);
    for (const DoorRow& row : rows) {
        const std::string name = "door " + std::to_string(row.doorType) + "/" + std::to_string(row.openType);
        auto* door = new HomeDoor();
        door->setDoorType(row.doorType);
        door->setOpenType(row.openType);
        wall->addAttachment(door);
        door->setPosition(1.0f);
        auto* item = itemsOf<QWallDoorGraphicsItem>().at(0);
        EXPECT_EQ(item->leaf1()->isVisible(), row.leaf1) << name;
        EXPECT_EQ(item->arc1()->isVisible(), row.arc1) << name;
        EXPECT_EQ(item->leaf2()->isVisible(), row.leaf2) << name;
        EXPECT_EQ(item->arc2()->isVisible(), row.arc2) << name;
        expectRect(item->leaf1()->rect(), row.leaf1Rect, name);
        if (row.arc1Start >= 0) {
            EXPECT_EQ(item->arc1()->startAngle(), row.arc1Start) << name;
            EXPECT_EQ(item->arc1()->spanAngle(), 1440) << name;
            EXPECT_EQ(item->arc1()->pos(), row.arc1Pos) << name;
        }
        if (row.doorType == 1) {
            EXPECT_EQ(item->arc2()->startAngle(), row.openType < 2 ? 0 : 4320) << name;
            expectRect(item->arc2()->rect(), QRectF(-28, -28, 56, 56), name);
        }
        door->destroy();
        EXPECT_TRUE(itemsOf<QWallDoorGraphicsItem>().empty()) << name;
    }
}

TEST_F(WallItemsTest, SwingDoorWithAnUnknownSideKeepsItsShape)
{
    HomeWall* wall = addWall({0, 0}, {4, 0}, H);
    HomeDoor* door = attach<HomeDoor>(wall, 1.0f, 0.8f);
    door->setOpenType(2);
    auto* item = itemsOf<QWallDoorGraphicsItem>().at(0);
    const QRectF leaf = item->leaf1()->rect();
    door->setOpenType(5);
    EXPECT_EQ(item->leaf1()->rect(), leaf);
    EXPECT_EQ(item->arc1()->startAngle(), 2880);
    EXPECT_EQ(item->arc1()->pos(), QPointF(0.5, 0.5));
}

TEST_F(WallItemsTest, WindowsAndBayWindows)
{
    struct Row { float offset; bool sides; float paneY; QRectF side1; };
    const Row rows[] = {
        {0, false, 0, {}},
        {0.3f, true, -21, QRectF(-3.5, -24.5, 3.5, 21)},   // panes 21 to -y, joined to the face at -3.5
        {-0.3f, true, 21, QRectF(-3.5, 3.5, 3.5, 21)},
    };
    HomeWall* wall = addWall({0, 0}, {4, 0}, H);
    HomeWindow* window = attach<HomeWindow>(wall, 1.0f, 1.0f);
    auto* item = itemsOf<QWallWndGraphicsItem>().at(0);
    for (const Row& row : rows) {
        window->setOffset(row.offset);
        EXPECT_EQ(item->side1()->isVisible(), row.sides) << row.offset;
        EXPECT_EQ(item->side2()->isVisible(), row.sides) << row.offset;
        EXPECT_NEAR(item->pane1()->pos().y(), row.paneY, 1e-3);
        expectRect(item->pane1()->rect(), QRectF(0, -3.5, 35, 3.5), "pane1");
        expectRect(item->pane2()->rect(), QRectF(35, 0, 35, 3.5), "pane2");
        if (row.sides) {
            expectRect(item->side1()->rect(), row.side1, "side1");
            expectRect(item->side2()->rect(), row.side1.translated(73.5, 0), "side2");
        }
    }
}

TEST_F(WallItemsTest, OpeningItemsGoWithDeactivationDetachAndDestruction)
{
    HomeWall* wall = addWall({0, 0}, {4, 0}, H);
    HomeDoor* door = attach<HomeDoor>(wall, 0.5f, 0.8f);
    HomeWindow* window = attach<HomeWindow>(wall, 2.0f, 1.0f);
    auto* doorItem = itemsOf<QWallDoorGraphicsItem>().at(0);
    door->setActive(false);
    EXPECT_FALSE(doorItem->isVisible());
    door->setActive(true);
    EXPECT_TRUE(doorItem->isVisible());
    window->detachFromWall();
    EXPECT_TRUE(itemsOf<QWallWndGraphicsItem>().empty());
    window->destroy();
    door->destroy();
    EXPECT_TRUE(itemsOf<QWallDoorGraphicsItem>().empty());
    attach<HomeDoor>(wall, 0.5f, 0.8f);
    wall->setActive(false);
    EXPECT_FALSE(itemOf(wall)->isVisible());
    wall->destroy();
    EXPECT_TRUE(itemsOf<QBaseHomeGraphicsItem>().empty());
}

// Two views of one plan: each scene redraws its own items, and one going leaves the
// other's items drawn and reachable.
TEST_F(WallItemsTest, TwoScenesOfOnePlanEachRedrawTheirOwnCorners)
{
    auto other = std::make_unique<Home2DView>();
    HomeWall* top = addWall({0, 0}, {4, 0}, H);
    HomeWall* side = addWall({4, 0}, {4, 3}, V);
    HomeWall::linkTo(top, HomeWall::FinishEnd, side, HomeWall::StartEnd);
    for (QHomeScene2D* each : {scene(), other->scene()}) {
        QWallGraphicsItem* item = each->wallItemOf(side);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->scene(), each);
    }
    top->setThickness(0.3f);
    const QWallGraphicsItem fresh(nullptr, side);
    for (QHomeScene2D* each : {scene(), other->scene()})
        EXPECT_EQ(drawnOutline(each->wallItemOf(side)), drawnOutline(&fresh));
    other.reset();
    top->setOffset(0.05f);
    expectEveryWallDrawnAsNew("the other view gone");
}

// Any teardown order is safe: the scene may go before its entities.
TEST_F(WallItemsTest, EntitiesOutlivingTheSceneTouchNothing)
{
    HomeWall* wall = addWall({0, 0}, {4, 0}, H);
    HomeDoor* door = attach<HomeDoor>(wall, 0.5f, 0.8f);
    view.reset();
    wall->setThickness(0.3f);
    door->setOpenType(1);
    attach<HomeWindow>(wall, 2.0f, 1.0f);
    door->destroy();
}

TEST_F(WallItemsTest, EveryWallAndOpeningLineIsOnePixelWide)
{
    HomeWall* wall = addWall({0, 0}, {4, 0}, H);
    attach<HomeDoor>(wall, 0.5f, 0.8f);
    attach<HomeWindow>(wall, 2.0f, 1.0f)->setOffset(0.3f);
    wall->setIsHeavy(true);
    int lines = 0;
    for (QGraphicsItem* item : scene()->items()) {
        auto* shape = dynamic_cast<QAbstractGraphicsShapeItem*>(item);
        auto* line = dynamic_cast<QGraphicsLineItem*>(item);
        const QPen pen = shape ? shape->pen() : line ? line->pen() : QPen(Qt::NoPen);
        if (pen.style() == Qt::NoPen)
            continue;
        ++lines;
        EXPECT_TRUE(pen.isCosmetic()) << item->type();
    }
    EXPECT_GT(lines, 110);
}

} // namespace
