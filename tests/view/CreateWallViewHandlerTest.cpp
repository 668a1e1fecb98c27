/*
 * Drives the wall tool in slot 1 of the real plan view with events sent to its viewport, at 70
 * pixels per metre. It checks the walls the tool commits, their links and the commands pushed,
 * along with the tip, cursor, snap marker and dimension indicator. runScript replays a word script
 * and calls a check after every word, and restart disarms, empties the plan and rearms between
 * table rows. The deferred queue runs only when a test ticks it, so a cancelled tool is replaced
 * over two ticks.
 */
#include "view/PlanViewFixture.h"

#include "model/CreateWallCommand.h"
#include "model/HomeWall.h"
#include "model/ICommandManager.h"
#include "model/UiText.h"
#include "model/WallLink.h"
#include "support/ElementText.h"
#include "view/CreateWallViewHandler.h"
#include "view/IViewService2D.h"
#include "view/QGraphicsDistanceIndicator.h"
#include "view/QOpTip.h"
#include "view/QWallGraphicsItem.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>

#include <cmath>
#include <functional>
#include <sstream>
#include <tuple>

namespace {

constexpr int H = HomeWall::Horizontal;
constexpr int V = HomeWall::Vertical;
// Tips compared by text: ctrlTip shows while the cursor points off both axes, closeTip while the
// end snaps onto a wall.
const QString ctrlTip = QStringLiteral(u"按住 Ctrl 画自由墙");
const QString closeTip = QStringLiteral(u"闭合");

using Link = std::tuple<int, HomeWall*, int>;

// Each link becomes a plain (own component, target wall, target component) triple, so Link(1, w2,
// 0) reads: component 1 of this wall joins component 0 of w2.
std::vector<Link> linksOf(const HomeWall* wall)
{
    std::vector<Link> links;
    for (const WallLink* l : wall->links())
        links.emplace_back(l->selfComponent, l->target, l->targetComponent);
    return links;
}

bool finite(Vec2 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void expectPoint(Vec2 actual, Vec2 expected, const char* what)
{
    // Coordinates must agree to within 0.1 mm.
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

// The wall tool in slot 1 of the real plan view, driven by events sent to the view.
class CreateWallViewHandlerTest : public PlanViewFixture
{
protected:
    void SetUp() override
    {
        PlanViewFixture::SetUp();
        // A fixed widget size keeps the pixel mapping the same in every test.
        view->resize(1200, 900);
        // Once cancelled, the tool hands slot 1 to selectTool, which the right-click test sees
        // after two ticks.
        tool.setFollowUpTool(&selectTool);
        viewService()->setHandler(&tool, 1);
    }
    void TearDown() override
    {
        // Two ticks let a pending cancel and the follow-up switch run before the handlers are
        // cleared.
        queue.runTick();
        queue.runTick();
        viewService()->clearHandlers();
        PlanViewFixture::TearDown();
    }

    static ICommandManager* commands() { return ICommandManager::find(); }

    // The widget pixel of a plan point in metres.
    QPointF at(Vec2 m)
    {
        // Scene coordinates are 70 per metre: the point (4, 1.4) becomes (280, 98) before the view
        // maps it into the widget.
        const Vec2 pixel = view->mapFromScene(m * 70);
        return QPointF(pixel.x, pixel.y);
    }
    void move(Vec2 m, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(view->viewport(), mouseEvent(QEvent::MouseMove, at(m), Qt::NoButton, modifiers).get());
    }
    void press(Vec2 m, Qt::MouseButton button = Qt::LeftButton)
    {
        // A press and its release make one click.
        send(view->viewport(), mouseEvent(QEvent::MouseButtonPress, at(m), button).get());
        send(view->viewport(), mouseEvent(QEvent::MouseButtonRelease, at(m), button).get());
    }
    void moveAndClick(Vec2 m)
    {
        move(m);
        press(m);
    }
    bool key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto event = keyEvent(QEvent::KeyPress, k, modifiers);
        // The key goes to the tool directly, not through the view, so the result tells whether the
        // tool took it.
        return tool.keyPressEvent(event.get(), view.get());
    }
    void type(const char* digits, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Qt's digit keys are consecutive, so '7' maps to Qt::Key_7.
        for (const char* c = digits; *c; ++c)
            key(Qt::Key_0 + (*c - '0'), modifiers);
    }
    bool shiftWheel(int delta)
    {
        auto event = wheelEvent(delta, Qt::ShiftModifier);
        return tool.wheelEvent(event.get(), view.get());
    }
    std::vector<HomeWall*> realWalls()
    {
        std::vector<HomeEntityBase*> found;
        // These are the committed walls; the tests count the wall being drawn apart from them.
        document()->collectEntitiesVector(found, TypeHomeWall);
        std::vector<HomeWall*> walls;
        for (HomeEntityBase* e : found)
            walls.push_back(static_cast<HomeWall*>(e));
        return walls;
    }
    // Runs a script from a fresh tool, calling check after each word: "c x,y" click,
    // "m x,y" move, "M x,y" move with Ctrl, digits typed, "<" Backspace, "!" Enter,
    // "u" undo, "r" redo.
    void runScript(const char* script, const std::function<void(const std::string&)>& check)
    {
        std::istringstream words(script);
        std::string word;
        while (words >> word) {
            if (word == "c" || word == "m" || word == "M") {
                std::string xy;
                words >> xy;
                // The coordinate word is split at its comma, so "1.05,1.1" gives (1.05, 1.1).
                const Vec2 p(std::stof(xy.substr(0, xy.find(','))), std::stof(xy.substr(xy.find(',') + 1)));
                if (word == "c")
                    press(p);
                else
                    move(p, word == "M" ? Qt::ControlModifier : Qt::NoModifier);
            } else if (word == "<") {
                key(Qt::Key_Backspace);
            } else if (word == "!") {
                key(Qt::Key_Return);
            } else if (word == "u") {
                commands()->undo();
            } else if (word == "r") {
                commands()->redo();
            } else {
                // Any other word is typed digit by digit.
                type(word.c_str());
            }
            // The check runs after every word, so a bad state is caught at the step that made it.
            check(word);
        }
    }
    // An empty plan and the tool armed again.
    void restart()
    {
        // Handlers are cleared before the plan is emptied, and then the tool is set again; the
        // command stack is not touched here.
        viewService()->clearHandlers();
        document()->clear();
        viewService()->setHandler(&tool, 1);
    }
    // The length in metres that the wall's item draws.
    float drawnLength(const HomeWall* wall)
    {
        for (QWallGraphicsItem* item : itemsOf<QWallGraphicsItem>())
            if (item->entity() == wall)
                return float(item->rect().width() / 70);
        return -1;
    }
    // True when the wall's item shows a face line of some length.
    bool drawsAFace(const HomeWall* wall)
    {
        for (QWallGraphicsItem* item : itemsOf<QWallGraphicsItem>())
            if (item->entity() == wall)
                for (const QGraphicsLineItem* face : {item->faceA(), item->faceB()})
                    if (face->isVisible() && face->line().length() > 0)
                        return true;
        return false;
    }
    QString tip() { return view->tip()->isVisible() ? view->tip()->text() : QString(); }
    Qt::CursorShape cursor()
    {
        // Without WA_SetCursor no cursor was set on the view, which the tests read as the arrow.
        return view->testAttribute(Qt::WA_SetCursor) ? view->cursor().shape() : Qt::ArrowCursor;
    }
    // A rectangle (1, 1)-(4, 3) drawn clockwise up to the fourth wall's end near (1, 1.1).
    std::vector<HomeWall*> drawThreeSidesAndAimAtTheStart()
    {
        press({1, 1});
        moveAndClick({4, 1});
        moveAndClick({4, 3});
        moveAndClick({1, 3});
        // Aims 0.1 m from the first wall's start at (1, 1), close enough for the end to snap
        // there.
        move({1, 1.1f});
        return realWalls();
    }

    TestDeferredQueue queue;
    CreateWallViewHandler tool;
    WithButtonViewHandler selectTool;
};

TEST_F(CreateWallViewHandlerTest, TheViewMapsWholePixelsBackToThePlanPoint)
{
    // The pixels are cut to whole numbers and mapped back, which must land within 1e-4 m.
    const QPointF p = at({4, 1.4f});
    const Vec2 back = view->mapToWorld(int(p.x()), int(p.y()));
    expectPoint(back, {4, 1.4f}, "round trip");
}

TEST_F(CreateWallViewHandlerTest, AChainOfWallsIsJoinedEndToStartWithOneCommandEach)
{
    press({1, 1});
    // The cursor is 0.4 m off the axis over 3 m, about 7.6 degrees, so the wall stays horizontal
    // and ends at (4, 1).
    moveAndClick({4, 1.4f});
    moveAndClick({4, 3});

    const std::vector<HomeWall*> walls = realWalls();
    ASSERT_EQ(walls.size(), 2u);
    HomeWall* w1 = walls[0];
    HomeWall* w2 = walls[1];
    expectPoint(w1->position1(), {1, 1}, "w1 start");
    expectPoint(w1->position2(), {4, 1}, "w1 end, kept horizontal");
    expectPoint(w2->position1(), {4, 1}, "w2 start");
    expectPoint(w2->position2(), {4, 3}, "w2 end");
    EXPECT_EQ(w1->direction(), H);
    EXPECT_EQ(w2->direction(), V);
    // The joint is stored on both walls, each naming the other.
    EXPECT_EQ(linksOf(w1), std::vector<Link>{Link(1, w2, 0)});
    EXPECT_EQ(linksOf(w2), std::vector<Link>{Link(0, w1, 1)});

    ASSERT_NE(tool.current(), nullptr);
    EXPECT_TRUE(tool.current()->isTransient());
    expectPoint(tool.current()->position1(), {4, 3}, "the next wall starts at the last end");
    ASSERT_EQ(commands()->doneCommands().size(), 2u);
    // Each later command records the wall its chain started from; the second one starts from w1.
    EXPECT_EQ(static_cast<CreateWallCommand*>(commands()->doneCommands()[1])->startWall(), w1);

    const std::string xml = elementText(document());
    std::size_t count = 0;
    // Counts each "<HomeWall" in the saved text, searching on from one past the last hit.
    for (std::size_t at = xml.find("<HomeWall"); at != std::string::npos; at = xml.find("<HomeWall", at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << "the wall being drawn is never saved";
}

// The cursor 2 m from the start at angle theta (screen y down): wall direction and tip.
TEST_F(CreateWallViewHandlerTest, TheCursorAngleSetsDirectionAndTip)
{
    // The rows straddle the thresholds. Up to 22 degrees off the horizontal the wall stays
    // horizontal and the thickness hint shows, and from 23 to 44 degrees it stays horizontal with
    // ctrlTip. Past 45 it turns vertical, and from 68 on the hint comes back. The same thresholds
    // repeat round every quadrant, as 134 and 136 show.
    const struct
    {
        float theta;
        int direction;
        bool ctrlTip;
    } rows[] = {
        {0, H, false}, {10, H, false}, {22, H, false}, {23, H, true}, {40, H, true}, {44, H, true},
        {46, V, true}, {67, V, true}, {68, V, false}, {80, V, false}, {134, V, true}, {136, H, true},
        {180, H, false}, {224, H, true}, {226, V, true}, {314, V, true}, {316, H, true}, {350, H, false},
    };
    const Vec2 start(10, 10);
    press(start);
    for (const auto& row : rows) {
        const double r = row.theta * M_PI / 180;
        move(start + Vec2(float(4 * std::cos(r)), float(4 * std::sin(r))));
        EXPECT_EQ(tool.current()->direction(), row.direction) << row.theta;
        EXPECT_EQ(tip(), row.ctrlTip ? ctrlTip : UiText::wallThicknessHint()) << row.theta;
        const Vec2 d = tool.current()->position2() - start;
        // Exactly zero across the axis, not merely close.
        EXPECT_EQ(row.direction == H ? d.y : d.x, 0.0f) << row.theta << ": the wall stays on its axis";
    }
    // With Ctrl the wall follows the cursor and the tip stays as it was.
    move(start + Vec2(3, 1));
    const QString before = tip();
    // With Ctrl the wall takes the free angle, ends exactly at the cursor and leaves the tip as it
    // was.
    move(start + Vec2(2, 1.5f), Qt::ControlModifier);
    EXPECT_EQ(tool.current()->direction(), HomeWall::FreeAngle);
    expectPoint(tool.current()->position2(), start + Vec2(2, 1.5f), "free end");
    EXPECT_EQ(tip(), before);
}

TEST_F(CreateWallViewHandlerTest, ClosingARectangleJoinsTheLastWallToTheFirstAndEndsTheChain)
{
    std::vector<HomeWall*> walls = drawThreeSidesAndAimAtTheStart();
    ASSERT_EQ(walls.size(), 3u);
    HomeWall* w1 = walls[0];
    EXPECT_EQ(tip(), closeTip);
    // Before the click the end is snapped to w1's start and the marker shows where.
    EXPECT_EQ(tool.endSnapWall(), w1);
    EXPECT_EQ(tool.endSnapComponent(), HomeWall::StartEnd);
    EXPECT_TRUE(tool.marker()->isVisible());
    const std::size_t entitiesBefore = document()->entities().size();

    press({1, 1.1f});
    walls = realWalls();
    ASSERT_EQ(walls.size(), 4u);
    HomeWall* w4 = walls[3];
    // Compared exactly: the closing end is set to the first wall's start, not merely near it.
    EXPECT_EQ(w4->position2(), w1->position1()) << "the last wall ends exactly at the first one's start";
    const std::vector<Link> w4Links = linksOf(w4);
    EXPECT_NE(std::find(w4Links.begin(), w4Links.end(), Link(1, w1, 0)), w4Links.end());
    EXPECT_EQ(tool.current(), nullptr);
    EXPECT_EQ(tool.startSnapWall(), nullptr);
    // Closing starts no new wall to draw, so the entity count stays as it was.
    EXPECT_EQ(document()->entities().size(), entitiesBefore) << "no new wall in progress";
    EXPECT_EQ(commands()->doneCommands().size(), 4u);
    EXPECT_EQ(tip(), QString());
}

// A second click near the first whose end snaps onto a wall there would finish a wall
// shorter than 5 cm, or of no length: it finishes nothing and the chain goes on.
TEST_F(CreateWallViewHandlerTest, AClickWhoseSnappedEndLiesBesideTheStartFinishesNothing)
{
    // The room's lower left corner at (1, 1), its walls joined as the tool joins them.
    const auto room = [] {
        std::vector<HomeWall*> walls{addWall({1, 1}, {5, 1}, H), addWall({5, 1}, {5, 4}, V),
                                     addWall({5, 4}, {1, 4}, H), addWall({1, 4}, {1, 1}, V)};
        // The modulo wraps the last pair, so wall 0's start joins wall 3's finish and the room is
        // closed.
        for (std::size_t side = 0; side < 4; ++side)
            HomeWall::linkTo(walls[(side + 1) % 4], HomeWall::StartEnd, walls[side], HomeWall::FinishEnd);
    };
    // A stem (3,1)-(3,3) standing on the body of (1,1)-(5,1).
    const auto tee = [] {
        HomeWall* stem = addWall({3, 1}, {3, 3}, V);
        HomeWall::linkTo(stem, HomeWall::StartEnd, addWall({1, 1}, {5, 1}, H), HomeWall::Body);
    };
    // A wall whose first end is at (1, 1), and one across whose end lies gap metres out
    // from there along x.
    const auto besides = [](float gap) {
        // The wall across runs down from (1 - gap, 1), so its end lies gap metres from the start
        // point (1, 1).
        return [gap] {
            addWall({1, 1}, {1, 4}, V);
            addWall({1 - gap, 1}, {1 - gap, -2}, V);
        };
    };
    // One widget pixel in metres at 70 pixels per metre; 9 pixels are about 0.13 m.
    const float pixel = 1 / 70.0f;
    // The second click goes outwards, where drawing is not refused as running back.
    const struct
    {
        const char* name;
        std::function<void()> build;
        Vec2 start;
        Vec2 second;
        // Commands expected from the second click: an end 3 cm from the start would make a wall
        // under shortestWall, so nothing is done, while 6 cm makes one.
        std::size_t commands;
    } rows[] = {
        {"9 pixels out along the bottom from a room's corner", room, {1, 1}, {1 - 9 * pixel, 1}, 0},
        {"9 pixels out along the side from a room's corner", room, {1, 1}, {1, 1 - 9 * pixel}, 0},
        {"9 pixels out along the stem from a tee", tee, {3, 1}, {3, 1 - 9 * pixel}, 0},
        {"an end 3 cm from the start", besides(0.03f), {1, 1}, {1 - 9 * pixel, 1}, 0},
        {"an end 6 cm from the start", besides(0.06f), {1, 1}, {1 - 9 * pixel, 1}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        row.build();
        const std::size_t walls = realWalls().size();
        moveAndClick(row.start);
        move(row.second);
        // A row only tests something when the end snaps, so that is asserted first.
        ASSERT_NE(tool.endSnapWall(), nullptr) << "the end snaps";
        press(row.second);
        EXPECT_EQ(commands()->doneCommands().size(), row.commands);
        EXPECT_EQ(realWalls().size(), walls + row.commands);
        for (HomeWall* wall : realWalls())
            EXPECT_GE((wall->position2() - wall->position1()).length(), CreateWallViewHandler::shortestWall);
        if (row.commands == 0) {
            ASSERT_NE(tool.current(), nullptr) << "the chain goes on";
            expectPoint(tool.current()->position1(), row.start, "from its start");
        }
        // restart leaves the stack alone, so the commands are cleared here for the next row's
        // count.
        commands()->clear();
    }
}

// The last wall closes onto the first one's start from a little aside: it moves to meet
// it, and the wall it starts from follows. Undo puts that wall back as it was stored,
// redo gives the join's result.
TEST_F(CreateWallViewHandlerTest, UndoingAClosingWallPutsBackTheWallItsJoinMoved)
{
    press({1, 1});
    moveAndClick({4, 1});
    moveAndClick({4, 3});
    moveAndClick({1.05f, 3});
    move({1.05f, 1.1f});
    // The end, aimed from 5 cm aside, snaps onto the first wall.
    ASSERT_EQ(tool.endSnapWall(), realWalls()[0]);
    HomeWall* third = realWalls()[2];
    const Vec2 drawn = third->position2();

    press({1.05f, 1.1f});
    const Vec2 joined = third->position2();
    // The join must move the third wall's end, or the undo and redo below would show nothing.
    ASSERT_NE(joined, drawn) << "the join moved the third wall's end";
    commands()->undo();
    // Undo restores the exact stored end; redo gives back the joined one.
    EXPECT_EQ(third->position2(), drawn);
    commands()->redo();
    EXPECT_EQ(third->position2(), joined);
}

TEST_F(CreateWallViewHandlerTest, DrawingBackOverTheStartWallIsRefused)
{
    HomeWall* wall = addWall({2, 2}, {5, 2}, H);
    // 5 cm past the wall's end the start snaps onto its finish end.
    move({5.05f, 2});
    EXPECT_EQ(tool.startSnapWall(), wall);
    EXPECT_EQ(tool.startSnapComponent(), HomeWall::FinishEnd);
    EXPECT_EQ(tip(), QStringLiteral(u"连接"));
    press({5.05f, 2});
    // The chain starts exactly on the snapped end (5, 2), not at the click.
    expectPoint(tool.current()->position1(), {5, 2}, "the chain starts on the snapped end");

    move({3, 2});
    // Running back along the start wall shows the forbidden cursor.
    EXPECT_EQ(cursor(), Qt::ForbiddenCursor);
    press({3, 2});
    EXPECT_TRUE(commands()->doneCommands().empty()) << "a fold-back click adds nothing";

    moveAndClick({7, 2});
    EXPECT_NE(cursor(), Qt::ForbiddenCursor);
    EXPECT_EQ(commands()->doneCommands().size(), 1u) << "going straight on is allowed";
}

TEST_F(CreateWallViewHandlerTest, ABodySnapOntoAParallelWallIsRefused)
{
    addWall({3, 5}, {8, 5}, H);
    HomeWall* across = addWall({6, 7}, {6, 9}, V);
    press({1, 5});
    move({5, 5});
    EXPECT_EQ(tool.endSnapWall(), nullptr) << "along the parallel wall's body";
    EXPECT_NE(tip(), closeTip);
    // A right click ends this chain so the next press starts a fresh one.
    press({5, 5}, Qt::RightButton);
    press({1, 8});
    move({6, 8});
    // A wall crossing the chain's direction can be snapped on its body.
    EXPECT_EQ(tool.endSnapWall(), across) << "across a wall's body";
    EXPECT_EQ(tool.endSnapComponent(), HomeWall::Body);
    EXPECT_EQ(tip(), closeTip);
}

TEST_F(CreateWallViewHandlerTest, TypedLengthsBackspaceAndEnter)
{
    press({1, 1});
    move({3, 1});
    type("25");
    // Keypad digits count too: "25" and "00" make 2500 mm, 2.5 m from the start at x 1, so the end
    // is at x 3.5.
    type("00", Qt::KeypadModifier);
    EXPECT_EQ(tool.typed(), QStringLiteral("2500"));
    expectPoint(tool.current()->position2(), {3.5f, 1}, "2500 mm");
    EXPECT_TRUE(tool.indicator()->isHighlighted());
    EXPECT_EQ(tool.indicator()->text()->text(), QStringLiteral("2500"));
    EXPECT_EQ(tool.indicator()->zValue(), tool.marker()->zValue()) << "above walls and furniture, as overlays are";

    // Backspace drops the last digit, leaving 250 mm, so the end moves to x 1.25.
    EXPECT_TRUE(key(Qt::Key_Backspace));
    expectPoint(tool.current()->position2(), {1.25f, 1}, "250 mm");
    move({3, 1});
    EXPECT_TRUE(tool.typed().isEmpty()) << "a move discards the digits";
    EXPECT_FALSE(tool.indicator()->isHighlighted());

    EXPECT_FALSE(key(Qt::Key_Return)) << "Enter with nothing typed is not the tool's";
    type("2500");
    // Keypad Enter commits the typed length and the chain goes on from the new end.
    EXPECT_TRUE(key(Qt::Key_Enter, Qt::KeypadModifier));
    ASSERT_EQ(realWalls().size(), 1u);
    expectPoint(realWalls()[0]->position2(), {3.5f, 1}, "committed");
    expectPoint(tool.current()->position1(), {3.5f, 1}, "the chain goes on");
    EXPECT_TRUE(tool.typed().isEmpty());
    EXPECT_FALSE(tool.indicator()->isHighlighted());
    EXPECT_FALSE(key(Qt::Key_A));
}

TEST_F(CreateWallViewHandlerTest, NoTypedLengthSequenceGivesANonFiniteCoordinate)
{
    const struct
    {
        const char* script;
        std::size_t commands;
        const char* why;
    } rows[] = {
        {"c 1,1 m 3,1 3000 ! 2000 !", 2, "the next length goes the way the cursor last pointed"},
        {"c 1,1 2500 !", 0, "no direction yet: the end stays, nothing is committed"},
        {"c 1,1 m 3,1 c 3,1 1000 !", 2, "typed right after a click continues straight on"},
        {"c 1,1 m 3,1 0 !", 0, "a zero length is not a wall"},
        {"c 1,1 m 3,1 40 !", 0, "under 5 cm is not a wall"},
        {"c 1,1 m 3,1 1000 < < < < !", 0, "all digits erased"},
        {"c 1,1 M 3,2 1000 ! 1000 !", 2, "free walls too"},
        {"c 1,1 m 3,1 99999999999999 !", 1, "digits beyond the longest length are ignored"},
        {"c 1,1 m 3,1 3000 ! u 2000 ! r 1000 !", 2, "undo and redo between lengths"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.script);
        // After every word, every entity in the document, which here holds only walls, must have
        // finite ends.
        runScript(row.script, [](const std::string& word) {
            for (HomeEntityBase* entity : document()->entities()) {
                auto* wall = static_cast<HomeWall*>(entity);
                ASSERT_TRUE(finite(wall->position1()) && finite(wall->position2())) << "after " << word;
            }
        });
        EXPECT_EQ(commands()->doneCommands().size(), row.commands) << row.why;
        for (HomeWall* wall : realWalls())
            EXPECT_GE((wall->position2() - wall->position1()).length(), CreateWallViewHandler::shortestWall);
        restart();
    }
}

// After every step each wall, the one being drawn included, keeps to its direction's
// axis and its item draws it as long as it is: the next wall of a chain starts where
// the last one ended without a line back to where it lay before, and undo or redo
// re-aims it at the cursor at once, so a click without moving commits what is shown.
TEST_F(CreateWallViewHandlerTest, EveryStepLeavesEachWallOnItsAxisAndDrawnAsLongAsItIs)
{
    const struct
    {
        const char* script;
        std::size_t commands;
        const char* why;
    } rows[] = {
        {"c 1,1 m 4,1 c 4,1", 1, "a click starts the next wall at the end"},
        {"c 1,1 m 4,1 3000 !", 1, "Enter starts the next wall at the typed end"},
        {"c 1,1 m 4,1 c 4,1 m 4,3 c 4,3 m 6,3 u c 6,3", 2, "undo, then a click without moving"},
        {"c 1,1 m 4,1 c 4,1 m 4,3 c 4,3 m 6,3 u r c 6,3", 3, "undo and redo, then a click"},
        {"c 1,1 m 4,1 c 4,1 m 4,3 c 4,3 m 3,5 u u c 3,5", 1, "back to the chain's free start"},
        {"c 1,1 m 4,1 c 4,1 m 4,3 c 4,3 M 6,4 u c 6,4", 2, "a wall drawn with Ctrl stays free"},
        // A wall of no length draws nothing and measures nothing.
        {"c 1,1 m 4,1 0", 0, "a typed zero"},
        {"c 1,1 m 4,1 0 ! 2500", 0, "a typed zero is not committed"},
        {"c 1,1 m 4,1 m 1,1.03", 0, "back beside the start, turned across: the end comes back onto it"},
        {"c 1,1 m 4,1 m 1.03,1", 0, "back beside the start along the wall: the end stays"},
        {"c 1,1 m 4,1 c 4,1 m 4,3 c 4,3 m 1,3 c 1,3 m 1,1.05 0", 3, "a typed zero leaves no end snap"},
        {"c 1,1 m 4,1 c 4,1 m 4,3 c 4,3 m 1,3 c 1,3 m 1,1.05 m 1.03,3", 3, "nor does the cursor back at the start"},
        {"c 1,1 m 4,1 c 4,1 m 4,1.03 u", 0, "undo brings the start beside a still cursor"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.script);
        runScript(row.script, [this](const std::string& word) {
            for (HomeEntityBase* entity : document()->entities()) {
                auto* wall = static_cast<HomeWall*>(entity);
                const Vec2 d = wall->position2() - wall->position1();
                // Free-angle walls are neither horizontal nor vertical and skip the axis check.
                if (wall->isHorizontal()) {
                    EXPECT_EQ(d.y, 0.0f) << "a horizontal wall after " << word;
                } else if (wall->isVertical()) {
                    EXPECT_EQ(d.x, 0.0f) << "a vertical wall after " << word;
                }
                // The drawn length must match to within 1 mm.
                EXPECT_NEAR(drawnLength(wall), d.length(), 1e-3) << "the drawing after " << word;
                if (d.length() == 0) {
                    EXPECT_FALSE(drawsAFace(wall)) << "a wall of no length after " << word;
                }
            }
            if (const HomeWall* current = tool.current()) {
                const float length = (current->position2() - current->position1()).length();
                // The dimension shows only for a wall of some length, and then it shows that
                // length in millimetres.
                EXPECT_EQ(tool.indicator()->isVisible(), length > 0) << "the dimension after " << word;
                if (length > 0) {
                    EXPECT_EQ(tool.indicator()->text()->text(), QGraphicsDistanceIndicator::millimetreText(length))
                        << "the dimension after " << word;
                }
                // The snap marker shows exactly while an end snap is held.
                EXPECT_EQ(tool.marker()->isVisible(), tool.endSnapWall() != nullptr) << "the snap marker after " << word;
            }
        });
        EXPECT_EQ(commands()->doneCommands().size(), row.commands) << row.why;
        restart();
    }
}

// Typed millimetres stop at the longest wall the wall editor takes; a digit beyond
// it changes nothing, as a letter does.
TEST_F(CreateWallViewHandlerTest, TypedLengthsStopAtTheLongestTheWallEditorTakes)
{
    const struct
    {
        const char* digits;
        const char* typed;
    } rows[] = {
        {"99999", "99999"},
        {"999999", "99999"},
        {"100000", "10000"},
        {"1234567", "12345"},
        {"0012", "12"}, // leading zeros count for nothing
    };
    // Five digits at most: "999999" keeps 99999 and "100000" keeps 10000, while leading zeros are
    // dropped, so "0012" keeps 12.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.digits);
        press({1, 1});
        move({3, 1});
        type(row.digits);
        EXPECT_EQ(tool.typed().toStdString(), row.typed);
        // The kept digits are millimetres: 12 puts the end 0.012 m past the start at x 1.
        const float metres = float(QString::fromLatin1(row.typed).toDouble() * 0.001);
        EXPECT_NEAR(tool.current()->position2().x - 1, metres, 1e-3);
        // A right click ends the chain so each row starts anew at (1, 1).
        press({3, 1}, Qt::RightButton);
    }
}

TEST_F(CreateWallViewHandlerTest, ThreeThicknessesWithShiftAndTheWheel)
{
    press({1, 1});
    // The first wall takes the default thickness of 0.1 m.
    EXPECT_FLOAT_EQ(tool.current()->thickness(), 0.1f);
    EXPECT_TRUE(shiftWheel(120));
    EXPECT_FLOAT_EQ(tool.current()->thickness(), 0.2f);
    EXPECT_TRUE(shiftWheel(120));
    // 0.2 is the thickest preset, so a second step up stays there.
    EXPECT_FLOAT_EQ(tool.thickness(), 0.2f) << "no thicker preset";
    shiftWheel(-120);
    shiftWheel(-120);
    // Two steps down from 0.2 pass 0.1 and reach 0.05, the thinnest of the three.
    EXPECT_FLOAT_EQ(tool.current()->thickness(), 0.05f);

    viewService()->clearHandlers();
    viewService()->setHandler(&tool, 1);
    press({1, 1});
    EXPECT_FLOAT_EQ(tool.current()->thickness(), 0.05f) << "the preset outlives re-arming";

    auto plain = wheelEvent(120);
    // Without Shift, or with Ctrl added to it, the wheel is left to others.
    EXPECT_FALSE(tool.wheelEvent(plain.get(), view.get()));
    auto shiftCtrl = wheelEvent(120, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(tool.wheelEvent(shiftCtrl.get(), view.get()));
}

TEST_F(CreateWallViewHandlerTest, RightClickEndsAChainAndInIdleCancelsTheTool)
{
    press({1, 1});
    moveAndClick({4, 1});
    move({4, 3});
    const std::size_t entities = document()->entities().size();
    press({4, 3}, Qt::RightButton);
    EXPECT_EQ(tool.current(), nullptr);
    // Only the unfinished wall is removed; the committed one stays and the tool stays armed.
    EXPECT_EQ(document()->entities().size(), entities - 1) << "only the unfinished wall goes";
    EXPECT_EQ(realWalls().size(), 1u);
    EXPECT_FALSE(tool.indicator()->isVisible());
    EXPECT_EQ(tip(), QString());
    EXPECT_EQ(viewService()->handler(1), &tool);

    press({4, 3}, Qt::RightButton);
    // In idle a right click cancels the tool, but through the deferred queue: the first tick
    // empties slot 1 and the second sets selectTool there.
    EXPECT_EQ(viewService()->handler(1), &tool) << "cancelled on the next tick";
    queue.runTick();
    EXPECT_EQ(viewService()->handler(1), nullptr);
    queue.runTick();
    EXPECT_EQ(viewService()->handler(1), &selectTool);
}

TEST_F(CreateWallViewHandlerTest, UndoAndRedoDuringAChainMoveItsStart)
{
    press({1, 1});
    moveAndClick({4, 1});
    moveAndClick({4, 3});
    move({2, 3});
    const std::vector<HomeWall*> walls = realWalls();
    commands()->undo();
    // Undo moves the start back to where the undone wall began and restores the snap to the first
    // wall's finish.
    expectPoint(tool.current()->position1(), {4, 1}, "back to where the undone wall began");
    EXPECT_EQ(tool.startSnapWall(), walls[0]);
    EXPECT_EQ(tool.startSnapComponent(), HomeWall::FinishEnd);
    commands()->undo();
    // Undoing the first wall too takes the start back to the free point where the chain began.
    expectPoint(tool.current()->position1(), {1, 1}, "the first wall started free");
    EXPECT_EQ(tool.startSnapWall(), nullptr);
    commands()->redo();
    expectPoint(tool.current()->position1(), {4, 1}, "on to the redone wall's end");
    EXPECT_EQ(tool.startSnapWall(), walls[0]);

    moveAndClick({4, 2});
    ASSERT_EQ(realWalls().size(), 2u);
    // The new wall's start is joined to the first wall's finish, as the restored snap promised.
    EXPECT_EQ(linksOf(realWalls()[1]), std::vector<Link>{Link(0, walls[0], 1)});
}

// Close a rectangle's end onto the first wall, undo until that wall is gone, click
// without moving: the push frees the undone walls, and nothing may link to them.
TEST_F(CreateWallViewHandlerTest, AnUndoneEndSnapWallIsNeverJoined)
{
    drawThreeSidesAndAimAtTheStart();
    ASSERT_NE(tool.endSnapWall(), nullptr);
    commands()->undo();
    commands()->undo();
    commands()->undo();
    // Three undos take away every wall the chain drew, and the snap on the first one goes with
    // them.
    EXPECT_EQ(tool.endSnapWall(), nullptr);
    // This press pushes a wall, which frees the undone walls, so the new wall must have no links.
    press({1, 1.1f});
    const std::vector<HomeWall*> walls = realWalls();
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_TRUE(walls[0]->links().empty());
    ASSERT_NE(tool.current(), nullptr) << "no end snap, so the chain goes on";
    // A move after the push must not reach the freed walls.
    move({3, 1.1f});
}

// An idle hover snaps a wall, undo removes it, a new wall is started and finished: its
// command must not keep the undone wall, which that push frees.
TEST_F(CreateWallViewHandlerTest, AnUndoneStartWallIsNeverKept)
{
    press({1, 1});
    moveAndClick({4, 1});
    // The right click ends the chain; the hover 5 cm past the end then snaps onto its finish.
    press({4, 1}, Qt::RightButton);
    move({4.05f, 1});
    ASSERT_NE(tool.startSnapWall(), nullptr);
    commands()->undo();
    EXPECT_EQ(tool.startSnapWall(), nullptr);
    press({4.05f, 1});
    moveAndClick({4.05f, 3});
    auto* command = static_cast<CreateWallCommand*>(commands()->doneCommands().back());
    // The new command must hold no start wall, since the push freed the undone one.
    EXPECT_EQ(command->startWall(), nullptr);
    commands()->undo();
    move({6, 3});
    moveAndClick({4.05f, 2});
    // Undo, a move and a click commit again, and the plan holds just that one wall.
    EXPECT_EQ(realWalls().size(), 1u);
}

} // namespace
