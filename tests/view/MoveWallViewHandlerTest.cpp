#include "view/PlanViewFixture.h"

#include "model/CreateWallCommand.h"
#include "model/HomeWall.h"
#include "model/ICommandManager.h"
#include "model/WallLink.h"
#include "support/ElementText.h"
#include "view/ChildViewEventHandler.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"
#include "view/MoveWallViewHandler.h"
#include "view/TransformGesture.h"
#include "view/QGraphicsDistanceIndicator.h"

#include <QGraphicsSimpleTextItem>

#include <functional>
#include <sstream>

namespace {

ICommandManager* commands()
{
    return ICommandManager::find();
}

struct Ends
{
    Vec2 p1, p2;
    bool operator==(const Ends& o) const { return p1 == o.p1 && p2 == o.p2; }
};

std::ostream& operator<<(std::ostream& out, const Ends& e)
{
    return out << "(" << e.p1.x << "," << e.p1.y << ")-(" << e.p2.x << "," << e.p2.y << ")";
}

std::vector<Ends> endsOf(const std::vector<HomeWall*>& walls)
{
    std::vector<Ends> ends;
    for (const HomeWall* wall : walls)
        ends.push_back({wall->position1(), wall->position2()});
    return ends;
}

// What an indicator shows: its millimetres, or "hidden".
std::string shown(const QGraphicsDistanceIndicator* indicator)
{
    if (!indicator)
        return "missing";
    return indicator->isVisible() ? indicator->text()->text().toStdString() : "hidden";
}

// Public: the case tables build their plans through it.
class MoveWallViewHandlerTest : public PlanViewFixture
{
public:
    void SetUp() override
    {
        PlanViewFixture::SetUp();
        view->resize(800, 600);
        view->show();
        editor = IObjectEditor::instance();
        commands()->clear();
        tool = std::make_unique<MoveWallViewHandler>();
        selectTool.setChild(tool.get(), 0);
        viewService()->setHandler(&selectTool, 1);
    }

    void TearDown() override
    {
        viewService()->setHandler(nullptr, 1);
        editor->selectEntity(nullptr, 0);
        editor->hideHover();
        commands()->clear();
        tool.reset();
        PlanViewFixture::TearDown();
    }

    // Four walls of a 4 by 3 m room joined at the corners: top, right, bottom, left; the
    // top wall starts at the corner given.
    std::vector<HomeWall*> addRoom(Vec2 corner = Vec2(0, 0))
    {
        HomeWall* top = addWall(corner, corner + Vec2(4, 0), HomeWall::Horizontal);
        HomeWall* right = addWall(corner + Vec2(4, 0), corner + Vec2(4, 3), HomeWall::Vertical);
        HomeWall* bottom = addWall(corner + Vec2(4, 3), corner + Vec2(0, 3), HomeWall::Horizontal);
        HomeWall* left = addWall(corner + Vec2(0, 3), corner, HomeWall::Vertical);
        HomeWall::linkTo(right, 0, top, 1);
        HomeWall::linkTo(bottom, 0, right, 1);
        HomeWall::linkTo(left, 0, bottom, 1);
        HomeWall::linkTo(top, 0, left, 1);
        return {top, right, bottom, left};
    }

    // Two horizontal walls joined end to end at x = 4: (0,0)-(4,0) and (4,0)-(7,0).
    std::vector<HomeWall*> addCollinearPair()
    {
        HomeWall* a = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
        HomeWall* b = addWall(Vec2(4, 0), Vec2(7, 0), HomeWall::Horizontal);
        HomeWall::linkTo(a, 1, b, 0);
        return {a, b};
    }

    // A vertical stem (2,0)-(2,3) standing with its first end on the body of (0,0)-(4,0),
    // or all of it shifted by at.
    std::vector<HomeWall*> addTee(Vec2 at = Vec2(0, 0))
    {
        HomeWall* host = addWall(at, at + Vec2(4, 0), HomeWall::Horizontal);
        HomeWall* stem = addWall(at + Vec2(2, 0), at + Vec2(2, 3), HomeWall::Vertical);
        HomeWall::linkTo(stem, 0, host, 2);
        return {stem, host};
    }

    QPointF pixelAt(Vec2 metres) const
    {
        const Vec2 p = view->mapFromScene(metres * 70.0f);
        return QPointF(p.x, p.y);
    }

    void press(QPointF pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto event = mouseEvent(QEvent::MouseButtonPress, pixel, Qt::LeftButton, modifiers);
        viewService()->mousePressEvent(event.get());
    }
    void moveTo(QPointF pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto event = mouseEvent(QEvent::MouseMove, pixel, Qt::LeftButton, modifiers);
        viewService()->mouseMoveEvent(event.get());
    }
    void hoverAt(QPointF pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto event = mouseEvent(QEvent::MouseMove, pixel, Qt::NoButton, modifiers);
        viewService()->mouseMoveEvent(event.get());
    }
    void release(QPointF pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        auto event = mouseEvent(QEvent::MouseButtonRelease, pixel, button);
        viewService()->mouseReleaseEvent(event.get());
    }
    // Press at a plan point, move by a pixel offset, release there.
    void drag(Vec2 grab, QPointF offset)
    {
        const QPointF at = pixelAt(grab);
        press(at);
        moveTo(at + offset);
        release(at + offset);
    }

    // The drag left one undo step; undo gives back every wall exactly, redo the dragged state.
    static void expectOneExactUndoStep(const std::vector<HomeWall*>& walls, const std::vector<Ends>& before)
    {
        ASSERT_EQ(commands()->doneCommands().size(), 1u);
        const std::vector<Ends> dragged = endsOf(walls);
        commands()->undo();
        EXPECT_EQ(endsOf(walls), before);
        commands()->redo();
        EXPECT_EQ(endsOf(walls), dragged);
        commands()->undo();
        EXPECT_EQ(endsOf(walls), before);
    }

    IObjectEditor* editor = nullptr;
    ChildViewEventHandler selectTool{6};
    std::unique_ptr<MoveWallViewHandler> tool;
};

TEST_F(MoveWallViewHandlerTest, BodyDragMovesAHorizontalWallAcrossOnlyAndTheRoomFollows)
{
    const std::vector<HomeWall*> room = addRoom();
    HomeWall* top = room[0];
    const std::vector<Ends> before = endsOf(room);
    editor->selectEntity(top, 0);

    const QPointF at = pixelAt(Vec2(2, 0));
    press(at);
    EXPECT_EQ(tool->dragMode(), MoveWallViewHandler::BodyDrag);
    EXPECT_TRUE(TransformGesture::isRunning()) << "undo, redo and delete wait for the drag";
    moveTo(at + QPointF(50, 35)); // 35 pixels at 100 % are half a metre
    EXPECT_EQ(top->position1().x, 0.0f) << "the motion along the wall is dropped";
    EXPECT_EQ(top->position2().x, 4.0f);
    EXPECT_NEAR(top->position1().y, 0.5f, 1e-5);
    EXPECT_NEAR(top->position2().y, 0.5f, 1e-5);
    EXPECT_NEAR(room[1]->position1().y, 0.5f, 1e-5) << "the right wall's end follows the corner";
    EXPECT_NEAR(room[3]->position2().y, 0.5f, 1e-5) << "so does the left wall's";
    EXPECT_EQ(room[2]->position1(), Vec2(4, 3)) << "the far wall stays";
    release(at + QPointF(50, 35));
    EXPECT_FALSE(tool->isDragging());
    EXPECT_FALSE(TransformGesture::isRunning());
    expectOneExactUndoStep(room, before);
}

TEST_F(MoveWallViewHandlerTest, EndDragMovesOneEndAndTheJoinedNetworkFollows)
{
    const std::vector<HomeWall*> room = addRoom();
    HomeWall* top = room[0];
    const std::vector<Ends> before = endsOf(room);
    editor->selectEntity(top, 0);

    const QPointF at = pixelAt(Vec2(4, 0));
    press(at);
    EXPECT_EQ(tool->dragMode(), MoveWallViewHandler::EndAlongX);
    moveTo(at + QPointF(70, 30));
    EXPECT_EQ(top->position1(), Vec2(0, 0));
    EXPECT_NEAR(top->position2().x, 5.0f, 1e-5);
    EXPECT_EQ(top->position2().y, 0.0f) << "a horizontal wall's end moves along x only";
    EXPECT_NEAR(room[1]->position1().x, 5.0f, 1e-5) << "the right wall moves across with the corner";
    EXPECT_NEAR(room[1]->position2().x, 5.0f, 1e-5);
    EXPECT_NEAR(room[2]->position1().x, 5.0f, 1e-5) << "and takes the bottom wall's end along";
    release(at + QPointF(70, 30));
    expectOneExactUndoStep(room, before);
}

// The indicators show the room left to the limits found at the press; the faces and
// the dragged end are read at every move.
TEST_F(MoveWallViewHandlerTest, DragGeometryLimitsAndIndicatorTable)
{
    struct Case
    {
        const char* name;
        std::function<HomeWall*(MoveWallViewHandlerTest*)> build;
        Vec2 grab;
        QPointF offset;
        Ends expected;
        std::string a, b;
    };
    const auto roomWall = [](int index) {
        return [index](MoveWallViewHandlerTest* t) { return t->addRoom()[std::size_t(index)]; };
    };
    const Case cases[] = {
        // Up to the bottom wall's inner face 2.95; the top wall's lower face is 0.55.
        {"horizontal body in a room", roomWall(0), Vec2(2, 0), QPointF(50, 35), {Vec2(0, 0.5f), Vec2(4, 0.5f)},
         "hidden", "2400"},
        // From the left wall's inner face 0.05 to the right wall's left face 2.95.
        {"vertical body in a room", roomWall(1), Vec2(4, 1.5f), QPointF(-70, 20), {Vec2(3, 0), Vec2(3, 3)},
         "hidden", "2900"},
        // The other end is the low limit, the joined wall's far end (7) the high one.
        {"end joined to a collinear wall", [](MoveWallViewHandlerTest* t) { return t->addCollinearPair()[0]; },
         Vec2(4, 0), QPointF(70, 30), {Vec2(0, 0), Vec2(5, 0)}, "2000", "5000"},
        {"0.2 m rule along x", [](MoveWallViewHandlerTest* t) { return t->addCollinearPair()[0]; }, Vec2(4, 0),
         QPointF(-350, 0), {Vec2(0, 0), Vec2(0.2f, 0)}, "6800", "200"},
        {"0.2 m rule along y", roomWall(1), Vec2(4, 3), QPointF(0, -280), {Vec2(4, 0), Vec2(4, 0.2f)}, "200",
         "hidden"},
        {"free end with nothing joined",
         [](MoveWallViewHandlerTest*) { return addWall(Vec2(10, 10), Vec2(12, 12), HomeWall::FreeAngle); },
         Vec2(10, 10), QPointF(35, 70), {Vec2(10.5f, 11), Vec2(12, 12)}, "hidden", "hidden"},
        // The stem's slide limits are its host's extent.
        {"stem body stops at its host's end", [](MoveWallViewHandlerTest* t) { return t->addTee()[0]; },
         Vec2(2, 1.5f), QPointF(350, 0), {Vec2(4, 0), Vec2(4, 3)}, "hidden", "hidden"},
        {"stem body stops at its host's start", [](MoveWallViewHandlerTest* t) { return t->addTee()[0]; },
         Vec2(2, 1.5f), QPointF(-350, 0), {Vec2(0, 0), Vec2(0, 3)}, "hidden", "hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document()->clear();
        HomeWall* wall = c.build(this);
        editor->selectEntity(wall, 0);
        const QPointF at = pixelAt(c.grab);
        press(at);
        ASSERT_TRUE(tool->isDragging());
        moveTo(at + c.offset);
        EXPECT_NEAR(wall->position1().x, c.expected.p1.x, 1e-5);
        EXPECT_NEAR(wall->position1().y, c.expected.p1.y, 1e-5);
        EXPECT_NEAR(wall->position2().x, c.expected.p2.x, 1e-5);
        EXPECT_NEAR(wall->position2().y, c.expected.p2.y, 1e-5);
        EXPECT_EQ(shown(tool->indicatorA()), c.a);
        EXPECT_EQ(shown(tool->indicatorB()), c.b);
        release(at + c.offset);
        EXPECT_EQ(shown(tool->indicatorA()), "hidden") << "a release hides both";
        EXPECT_EQ(shown(tool->indicatorB()), "hidden");
    }
}

TEST_F(MoveWallViewHandlerTest, StemBodyDragLeavesItsHostInPlace)
{
    const std::vector<HomeWall*> tee = addTee();
    editor->selectEntity(tee[0], 0);
    drag(Vec2(2, 1.5f), QPointF(70, 0));
    EXPECT_NEAR(tee[0]->position1().x, 3.0f, 1e-5);
    EXPECT_EQ(tee[1]->position1(), Vec2(0, 0));
    EXPECT_EQ(tee[1]->position2(), Vec2(4, 0));
}

// Hovered walls show their grab cursor before they are selected; only a selected wall
// is grabbed by a press.
TEST_F(MoveWallViewHandlerTest, CursorTable)
{
    struct Case
    {
        const char* name;
        std::function<HomeWall*(MoveWallViewHandlerTest*)> build;
        bool selected;
        Vec2 point;
        Qt::KeyboardModifiers modifiers;
        // The arrow: no grab cursor (an unset cursor of a top-level view reads so).
        Qt::CursorShape cursor;
    };
    const auto horizontal = [](MoveWallViewHandlerTest*) {
        return addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    };
    const auto vertical = [](MoveWallViewHandlerTest*) { return addWall(Vec2(0, 0), Vec2(0, 4), HomeWall::Vertical); };
    const auto free = [](MoveWallViewHandlerTest*) { return addWall(Vec2(0, 0), Vec2(3, 3), HomeWall::FreeAngle); };
    // A free wall whose first end meets a horizontal and a vertical wall is locked there.
    const auto locked = [](MoveWallViewHandlerTest*) {
        HomeWall* wall = addWall(Vec2(0, 0), Vec2(3, 3), HomeWall::FreeAngle);
        HomeWall::linkTo(wall, 0, addWall(Vec2(-2, 0), Vec2(0, 0), HomeWall::Horizontal), 1);
        HomeWall::linkTo(wall, 0, addWall(Vec2(0, -2), Vec2(0, 0), HomeWall::Vertical), 1);
        return wall;
    };
    const Case cases[] = {
        {"horizontal end", horizontal, true, Vec2(4, 0), Qt::NoModifier, Qt::SizeHorCursor},
        {"horizontal body", horizontal, true, Vec2(2, 0.05f), Qt::NoModifier, Qt::SizeVerCursor},
        {"vertical end", vertical, true, Vec2(0, 0.05f), Qt::NoModifier, Qt::SizeVerCursor},
        {"vertical body", vertical, true, Vec2(0, 2), Qt::NoModifier, Qt::SizeHorCursor},
        {"free end with nothing joined", free, true, Vec2(3, 3), Qt::NoModifier, Qt::SizeAllCursor},
        {"free body", free, true, Vec2(1.5f, 1.5f), Qt::NoModifier, Qt::ArrowCursor},
        {"locked free end", locked, true, Vec2(0, 0), Qt::NoModifier, Qt::ArrowCursor},
        {"hovered, not selected", horizontal, false, Vec2(4, 0), Qt::NoModifier, Qt::SizeHorCursor},
        {"with Ctrl", horizontal, true, Vec2(4, 0), Qt::ControlModifier, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document()->clear();
        HomeWall* wall = c.build(this);
        editor->selectEntity(c.selected ? wall : nullptr, 0);
        editor->showHover(wall, scene());
        view->setCursor(Qt::CrossCursor); // so that a cursor left alone shows
        hoverAt(pixelAt(c.point), c.modifiers);
        EXPECT_EQ(view->cursor().shape(), c.cursor);

        press(pixelAt(c.point), c.modifiers);
        EXPECT_EQ(tool->isDragging(), c.selected && c.cursor != Qt::ArrowCursor)
            << "a press grabs what the cursor offers";
        release(pixelAt(c.point));
    }
}

TEST_F(MoveWallViewHandlerTest, PressOnAnUnselectedWallSelectsAndGrabsItInOnePress)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(0, 4), HomeWall::Vertical);
    const QPointF at = pixelAt(Vec2(0, 4));
    press(at);
    EXPECT_FALSE(tool->isDragging()) << "not selected yet";

    // What the click selection does with a pressed entity.
    auto event = mouseEvent(QEvent::MouseButtonPress, at, Qt::LeftButton);
    editor->selectEntity(wall, 0);
    editor->entityPressed.emit(wall, event.get(), static_cast<IView2D*>(view.get()));
    ASSERT_TRUE(tool->isDragging());
    EXPECT_EQ(tool->draggedWall(), wall);
    EXPECT_EQ(tool->dragMode(), MoveWallViewHandler::EndAlongY);
    moveTo(at + QPointF(0, 70));
    release(at + QPointF(0, 70));
    EXPECT_NEAR(wall->position2().y, 5.0f, 1e-5);
    EXPECT_EQ(commands()->doneCommands().size(), 1u);
}

TEST_F(MoveWallViewHandlerTest, CtrlFreezesTheDragAndNeverStartsOne)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    editor->selectEntity(wall, 0);
    const QPointF at = pixelAt(Vec2(2, 0));
    press(at, Qt::ControlModifier);
    EXPECT_FALSE(tool->isDragging());

    press(at);
    moveTo(at + QPointF(0, 70), Qt::ControlModifier);
    EXPECT_EQ(wall->position1().y, 0.0f) << "frozen while Ctrl is held";
    moveTo(at + QPointF(0, 70));
    EXPECT_NEAR(wall->position1().y, 1.0f, 1e-5) << "follows again once Ctrl is released";
    release(at + QPointF(0, 70));
}

TEST_F(MoveWallViewHandlerTest, ReleaseOfAnyButtonEndsTheDrag)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    editor->selectEntity(wall, 0);
    const QPointF at = pixelAt(Vec2(2, 0));
    press(at);
    moveTo(at + QPointF(0, 35));
    release(at + QPointF(0, 35), Qt::RightButton);
    EXPECT_FALSE(tool->isDragging());
    EXPECT_EQ(commands()->doneCommands().size(), 1u);
    moveTo(at + QPointF(0, 70));
    EXPECT_NEAR(wall->position1().y, 0.5f, 1e-5) << "later moves drag nothing";
}

// An undo step is left exactly when a wall differs from the press, wherever the
// release happens.
TEST_F(MoveWallViewHandlerTest, ReleaseAtThePressPixelRecordsOnlyAChange)
{
    struct Case
    {
        const char* name;
        std::vector<QPointF> moves;
        std::size_t commands;
        // A wall joined to the dragged one's end but standing off it, as a hand-made file
        // may hold it: the joint closes as it follows.
        bool joinedOffItsJoint = false;
    };
    const Case cases[] = {
        {"click without motion", {}, 0},
        {"away and back to the press pixel", {QPointF(0, 35), QPointF(0, 0)}, 0},
        // The last move seen was away; the release comes back at the press pixel.
        {"release at the press pixel after a change", {QPointF(0, 35)}, 1},
        {"motion along the wall only", {QPointF(70, 0)}, 0},
        {"away and back, a joined wall closing its joint on the way", {QPointF(0, 35), QPointF(0, 0)}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document()->clear();
        commands()->clear();
        HomeWall* wall = addWall(Vec2(0, 2), Vec2(4, 2), HomeWall::Horizontal);
        HomeWall* joined = nullptr;
        if (c.joinedOffItsJoint) {
            joined = addWall(Vec2(4, 2.25f), Vec2(4, 5), HomeWall::Vertical);
            HomeWall::linkTo(joined, 0, wall, 1);
        }
        editor->selectEntity(wall, 0);
        const QPointF at = pixelAt(Vec2(2, 2));
        press(at);
        for (QPointF offset : c.moves)
            moveTo(at + offset);
        release(at);
        EXPECT_EQ(commands()->doneCommands().size(), c.commands);
        if (c.commands) {
            commands()->undo();
            EXPECT_EQ(wall->position1(), Vec2(0, 2));
            EXPECT_EQ(wall->position2(), Vec2(4, 2));
            if (joined) {
                EXPECT_EQ(joined->position1(), Vec2(4, 2.25f));
            }
        }
    }
}

// Whatever ends a drag early leaves no pointer behind, and the undo history stays
// true to the model.
TEST_F(MoveWallViewHandlerTest, InterruptionsMidDragEndItCleanly)
{
    struct Case
    {
        const char* name;
        std::function<void(MoveWallViewHandlerTest*, HomeWall*)> interrupt;
        // The drag's change is recorded (deactivation) or put back (the wall left the plan).
        bool recorded;
        bool wallLives;
    };
    const Case cases[] = {
        {"deactivation of the tool", [](MoveWallViewHandlerTest*, HomeWall*) { viewService()->setHandler(nullptr, 1); },
         true, true},
        {"undo of the wall's creation", [](MoveWallViewHandlerTest*, HomeWall*) { commands()->undo(); }, false, true},
        {"deletion of the selection", [](MoveWallViewHandlerTest* t, HomeWall*) { t->editor->deleteSelection(); },
         false, true},
        {"wall destroyed", [](MoveWallViewHandlerTest*, HomeWall* wall) { wall->destroy(); }, false, false},
        {"document cleared", [](MoveWallViewHandlerTest*, HomeWall*) { document()->clear(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewService()->setHandler(&selectTool, 1);
        document()->clear();
        commands()->clear();
        const std::vector<HomeWall*> room = addRoom();
        HomeWall* top = room[0];
        commands()->push(new CreateWallCommand(top));
        const std::vector<Ends> before = endsOf(room);
        editor->selectEntity(top, 0);

        const QPointF at = pixelAt(Vec2(2, 0));
        press(at);
        moveTo(at + QPointF(0, 35));
        c.interrupt(this, top);
        EXPECT_FALSE(tool->isDragging());
        EXPECT_EQ(shown(tool->indicatorA()), "hidden");
        EXPECT_EQ(shown(tool->indicatorB()), "hidden");
        moveTo(at + QPointF(0, 70));
        release(at + QPointF(0, 70));

        if (c.recorded) {
            ASSERT_EQ(commands()->doneCommands().size(), 2u);
            EXPECT_NEAR(top->position1().y, 0.5f, 1e-5) << "later moves drag nothing";
            commands()->undo();
            EXPECT_EQ(endsOf(room), before);
        } else if (c.wallLives) {
            EXPECT_EQ(endsOf(room), before) << "the wall and its neighbours are back as at the press";
            // Undo of the deletion, or redo of the creation, brings the wall back there.
            if (!commands()->redoCommands().empty())
                commands()->redo();
            else
                commands()->undo();
            EXPECT_TRUE(top->isActive());
            EXPECT_EQ(endsOf(room), before);
        }
        // A later gesture discards the redo stack, destroying an undone wall.
        editor->selectEntity(nullptr, 0);
        commands()->push(new CreateWallCommand(addWall(Vec2(20, 20), Vec2(24, 20), HomeWall::Horizontal)));
        commands()->clear();
    }
}

// Walls of no length, as older versions of the wall tool left them where a second click
// snapped back onto the first: both ends joined at one place.
struct ZeroLengthCase
{
    const char* name;
    // The walls with length; with points, also the walls of no length joined among them.
    std::function<std::vector<HomeWall*>(bool points)> build;
};

// Where a joint holds its ends apart: an end off the end it is joined to, or off the line
// of the wall it stands on.
std::string jointApart(const std::vector<HomeWall*>& walls)
{
    for (const HomeWall* wall : walls) {
        for (const WallLink* link : wall->links()) {
            const HomeWall* other = link->target;
            if (link->selfComponent == HomeWall::Body)
                continue;
            const Vec2 end = wall->endPointAt(link->selfComponent);
            const bool onBody = link->targetComponent == HomeWall::Body;
            const bool apart = !onBody ? end != other->endPointAt(link->targetComponent)
                                       : (other->isHorizontal() ? end.y != other->position1().y
                                                                : end.x != other->position1().x);
            if (apart) {
                std::ostringstream text;
                text << "end " << link->selfComponent << " of " << Ends{wall->position1(), wall->position2()}
                     << " apart from part " << link->targetComponent << " of "
                     << Ends{other->position1(), other->position2()};
                return text.str();
            }
        }
    }
    return {};
}

std::vector<HomeWall*> planWalls()
{
    std::vector<HomeEntityBase*> found;
    HomeDocument::current()->collectEntitiesVector(found, TypeHomeWall);
    std::vector<HomeWall*> walls;
    for (HomeEntityBase* entity : found)
        walls.push_back(static_cast<HomeWall*>(entity));
    return walls;
}

// A wall of no length in a plan changes no drag of the walls joined with it: each moves
// what it moves without that wall, the wall of no length stays on its joint, and the drag
// is one undo step that gives the plan back exactly and redoes it exactly.
TEST_F(MoveWallViewHandlerTest, AWallOfNoLengthChangesNoDragOfTheWallsAroundIt)
{
    // The room's corner at (1, 1): its first wall leaves it along x, its last comes back.
    const auto room = [this](bool points, int direction) {
        const std::vector<HomeWall*> walls = addRoom(Vec2(1, 1));
        if (points) {
            // Started on the wall it runs along, ended on the other one.
            const bool alongFirst = direction == HomeWall::Horizontal;
            HomeWall* point = addWall(Vec2(1, 1), Vec2(1, 1), direction);
            HomeWall::linkTo(point, 0, walls[alongFirst ? 0 : 3], alongFirst ? 0 : 1);
            HomeWall::linkTo(point, 1, walls[alongFirst ? 3 : 0], alongFirst ? 1 : 0);
        }
        return walls;
    };
    // The stem (3,1)-(3,4) standing on the body of (1,1)-(5,1).
    const auto tee = [this](bool points, bool fromBody) {
        const std::vector<HomeWall*> walls = addTee(Vec2(1, 1));
        if (points) {
            HomeWall* point = addWall(Vec2(3, 1), Vec2(3, 1), HomeWall::Vertical);
            HomeWall::linkTo(point, 0, walls[fromBody ? 1 : 0], fromBody ? 2 : 0);
            HomeWall::linkTo(point, 1, walls[fromBody ? 0 : 1], fromBody ? 0 : 2);
        }
        return walls;
    };
    const ZeroLengthCase cases[] = {
        {"at a room's corner, along x", [room](bool points) { return room(points, HomeWall::Horizontal); }},
        {"at a room's corner, along y", [room](bool points) { return room(points, HomeWall::Vertical); }},
        {"at a tee, from the host's body", [tee](bool points) { return tee(points, true); }},
        {"at a tee, from the stem's foot", [tee](bool points) { return tee(points, false); }},
        {"at both ends of a wall",
         [](bool points) {
             HomeWall* middle = addWall(Vec2(1, 1), Vec2(5, 1), HomeWall::Horizontal);
             HomeWall* left = addWall(Vec2(1, 3), Vec2(1, 1), HomeWall::Vertical);
             HomeWall* right = addWall(Vec2(5, 1), Vec2(5, 3), HomeWall::Vertical);
             HomeWall::linkTo(left, 1, middle, 0);
             HomeWall::linkTo(right, 0, middle, 1);
             if (points) {
                 HomeWall* first = addWall(Vec2(1, 1), Vec2(1, 1), HomeWall::Horizontal);
                 HomeWall::linkTo(first, 0, middle, 0);
                 HomeWall::linkTo(first, 1, left, 1);
                 HomeWall* second = addWall(Vec2(5, 1), Vec2(5, 1), HomeWall::Vertical);
                 HomeWall::linkTo(second, 0, right, 0);
                 HomeWall::linkTo(second, 1, middle, 1);
             }
             return std::vector<HomeWall*>{middle, left, right};
         }},
    };
    enum Grab { Body = HomeWall::Body, Start = HomeWall::StartEnd, Finish = HomeWall::FinishEnd };
    for (const ZeroLengthCase& c : cases) {
        const std::size_t count = c.build(false).size();
        for (std::size_t index = 0; index < count; ++index) {
            for (const Grab grab : {Body, Start, Finish}) {
                SCOPED_TRACE(std::string(c.name) + ", wall " + std::to_string(index) + ", grab "
                             + (grab == Body ? "body" : grab == Start ? "start" : "finish"));
                // The same gesture on the plan without and with the walls of no length.
                std::vector<Ends> without;
                for (const bool points : {false, true}) {
                    document()->clear();
                    commands()->clear();
                    const std::vector<HomeWall*> walls = c.build(points);
                    HomeWall* wall = walls[index];
                    const std::string before = elementText(document());
                    // Bodies go 1.2 m across, ends 0.5 m inwards along the wall.
                    Vec2 along = wall->directionFrom(HomeWall::StartEnd);
                    along.normalize();
                    Vec2 at = (wall->position1() + wall->position2()) * 0.5f;
                    QPointF offset = wall->isHorizontal() ? QPointF(0, 84) : QPointF(84, 0);
                    if (grab != Body) {
                        at = wall->endPointAt(grab);
                        const Vec2 in = along * (grab == Start ? 35.0f : -35.0f);
                        offset = QPointF(in.x, in.y);
                    }
                    editor->selectEntity(wall, 0);
                    drag(at, offset);
                    editor->selectEntity(nullptr, 0);
                    EXPECT_EQ(commands()->doneCommands().size(), 1u) << "one undo step, with points " << points;
                    if (!points) {
                        without = endsOf(walls);
                        continue;
                    }
                    EXPECT_EQ(endsOf(walls), without) << "the walls with length move as without the walls of no length";
                    EXPECT_EQ(jointApart(planWalls()), "");
                    const std::string after = elementText(document());
                    commands()->undo();
                    EXPECT_EQ(elementText(document()), before) << "undo gives the plan back exactly";
                    commands()->redo();
                    EXPECT_EQ(elementText(document()), after) << "redo gives the drag's result exactly";
                }
            }
        }
    }
}

} // namespace
