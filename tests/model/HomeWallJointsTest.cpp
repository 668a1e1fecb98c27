/*
 * Checks how joined walls follow one another when a wall moves, and how WallModifyCommand records
 * such moves for undo and redo. A link joins one wall's start end, finish end or body to a part of
 * another wall. After moving an end, the caller runs updateLinksAt for that end, or
 * updateLinksExcept after moving the whole wall, so that joined walls follow. Ends joined to ends
 * take the moved point, ends on a body take the foot of their point on the host's line, and walls
 * of fixed direction keep it. Following stops at maxFollowDepth and ends on cycles; random
 * orthogonal networks and a loaded fully joined corner check that joints stay consistent after any
 * move.
 */
#include "PlanFixture.h"
#include "support/ElementText.h"

#include "model/WallModifyCommand.h"

#include "support/QtMessageGuard.h"

#include <algorithm>
#include <random>

using namespace plantest;

namespace {

class HomeWallJointsTest : public PlanFixture
{
};

// Updating at a's finish end carries b's start end to (5, 0). b is Vertical, so its far end also
// moves to (5, 3), and b announces changed only once for the whole update.
TEST_F(HomeWallJointsTest, CornerFollowsAMovedEnd)
{
    HomeWall* a = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* b = addWall(Vec2(4, 0), Vec2(4, 3), HomeWall::Vertical);
    HomeWall::linkTo(a, 1, b, 0);
    trace.watchChanged(b, "b");
    a->setPosition2(Vec2(5, 0));
    a->updateLinksAt(nullptr, 1);
    EXPECT_EQ(b->position1(), Vec2(5, 0));
    EXPECT_EQ(b->position2(), Vec2(5, 3));
    EXPECT_EQ(trace.events, std::vector<std::string>{"b.changed"}) << "one change per run";
}

TEST_F(HomeWallJointsTest, TJunctionSeenFromBothWalls)
{
    HomeWall* a = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* b = addWall(Vec2(2, 0), Vec2(2, 3), HomeWall::Vertical);
    // b's start end stands on a's body, which makes a T junction.
    HomeWall::linkTo(b, 0, a, 2);

    // The host moves: only the foot follows, along the standing wall.
    a->setPosition1(Vec2(0, 1), true);
    // Every whole-wall move in this file passes true to the first setter and then runs
    // updateLinksExcept, while single-end moves leave the flag out.
    a->setPosition2(Vec2(4, 1));
    a->updateLinksExcept(nullptr);
    EXPECT_EQ(b->position1(), Vec2(2, 1));
    EXPECT_EQ(b->position2(), Vec2(2, 3));

    // The standing wall slides sideways: the host stays.
    b->setPosition1(Vec2(3, 1), true);
    b->setPosition2(Vec2(3, 3));
    b->updateLinksExcept(nullptr);
    EXPECT_EQ(a->position1(), Vec2(0, 1));
    EXPECT_EQ(a->position2(), Vec2(4, 1));

    // The foot moves along the standing wall: the host's whole line follows.
    b->setPosition1(Vec2(3, 0.5f));
    // b's start end stands on a's body, so moving it to y = 0.5 moves a's whole line to y = 0.5,
    // while a keeps its x extent.
    b->updateLinksAt(nullptr, 0);
    EXPECT_EQ(a->position1(), Vec2(0, 0.5f));
    EXPECT_EQ(a->position2(), Vec2(4, 0.5f));
}

// A free-angle wall joined end to end takes the moved point exactly, (4, 0) to (5, 1). One
// standing on the body takes the perpendicular foot of its end on the host's new line, (1, 0.5) to
// (1, 1), and its far end stays.
TEST_F(HomeWallJointsTest, FreeAngleWallsFollowExactlyOrToTheFootPoint)
{
    HomeWall* host = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* corner = addWall(Vec2(4, 0), Vec2(6, 2), HomeWall::FreeAngle);
    HomeWall* standing = addWall(Vec2(1, 0.5f), Vec2(0, 3), HomeWall::FreeAngle);
    HomeWall::linkTo(host, 1, corner, 0);
    HomeWall::linkTo(standing, 0, host, 2);

    host->setPosition1(Vec2(-3, 1), true);
    host->setPosition2(Vec2(5, 1));
    host->updateLinksExcept(nullptr);
    EXPECT_EQ(corner->position1(), Vec2(5, 1));
    EXPECT_EQ(corner->position2(), Vec2(6, 2));
    EXPECT_EQ(standing->position1(), Vec2(1, 1)) << "the foot of its end on the host's line";

    // The foot point may lie beyond the host's ends.
    standing->setPosition1(Vec2(7, 0));
    // Re-running the host's joints toward standing projects (7, 0) onto the line y = 1, which
    // gives (7, 1) even though the host ends at x = 5.
    host->updateLinksTo(standing);
    EXPECT_EQ(standing->position1(), Vec2(7, 1));
}

// Each piece's start is joined to the previous piece's finish. Lifting first to y = 2 and
// stretching it to x = 1.5 moves second's start to (1.5, 2); every piece stays horizontal, so y =
// 2 passes on to third, although third is not joined to first.
TEST_F(HomeWallJointsTest, CollinearChainFollowsToItsEnd)
{
    HomeWall* first = addWall(Vec2(0, 0), Vec2(1, 0), HomeWall::Horizontal);
    HomeWall* second = addWall(Vec2(1, 0), Vec2(2, 0), HomeWall::Horizontal);
    HomeWall* third = addWall(Vec2(2, 0), Vec2(3, 0), HomeWall::Horizontal);
    HomeWall::linkTo(second, 0, first, 1);
    HomeWall::linkTo(third, 0, second, 1);
    first->setPosition1(Vec2(0, 2), true);
    first->setPosition2(Vec2(1.5f, 2));
    first->updateLinksExcept(nullptr);
    EXPECT_EQ(second->position1(), Vec2(1.5f, 2));
    EXPECT_EQ(second->position2(), Vec2(2, 2));
    EXPECT_EQ(third->position1(), Vec2(2, 2));
    EXPECT_EQ(third->position2(), Vec2(3, 2));
}

TEST_F(HomeWallJointsTest, CraftedJointCycleEndsWithEveryWallOnTheNewLine)
{
    // Three parallel walls joined pairwise at one point: each update would start another.
    HomeWall* a = addWall(Vec2(0, 0), Vec2(1, 0), HomeWall::Horizontal);
    HomeWall* b = addWall(Vec2(1, 0), Vec2(2, 0), HomeWall::Horizontal);
    HomeWall* c = addWall(Vec2(1, 0), Vec2(3, 0), HomeWall::Horizontal);
    HomeWall::linkTo(a, 1, b, 0);
    HomeWall::linkTo(b, 0, c, 0);
    HomeWall::linkTo(c, 0, a, 1);
    // The update must end with every wall on y = 1 rather than circling a, b and c.
    a->setPosition1(Vec2(0, 1), true);
    a->setPosition2(Vec2(1, 1));
    a->updateLinksExcept(nullptr);
    EXPECT_EQ(a->position2(), Vec2(1, 1));
    EXPECT_EQ(b->position1(), Vec2(1, 1));
    EXPECT_EQ(c->position1(), Vec2(1, 1));
    EXPECT_EQ(c->position2(), Vec2(3, 1));
}

// Builds a chain maxFollowDepth + 11 walls long. Following stops after maxFollowDepth walls and
// logs one message for the run, so the wall at that index has followed while the last one has not.
TEST_F(HomeWallJointsTest, LongCraftedChainStopsAtTheDepthBound)
{
    std::vector<HomeWall*> chain;
    for (int i = 0; i <= HomeWall::maxFollowDepth + 10; ++i) {
        chain.push_back(addWall(Vec2(float(i), 0), Vec2(float(i + 1), 0), HomeWall::Horizontal));
        if (i > 0)
            HomeWall::linkTo(chain[std::size_t(i) - 1], 1, chain.back(), 0);
    }
    // Collects the Qt messages that the update logs, so the depth message can be counted.
    ExpectedQtMessages expected;
    chain.front()->setPosition1(Vec2(0, 1), true);
    chain.front()->setPosition2(Vec2(1, 1));
    chain.front()->updateLinksExcept(nullptr);
    ASSERT_EQ(expected.messages().size(), 1) << "one line per run";
    EXPECT_TRUE(expected.messages().front().contains("stopped at depth"));
    EXPECT_EQ(chain[std::size_t(HomeWall::maxFollowDepth)]->position1().y, 1.0f) << "the chain follows up to the bound";
    EXPECT_EQ(chain.back()->position1().y, 0.0f) << "and no further";
}

// The drag and its follow-up both run inside record. That way undo restores a and its neighbour b
// together, and redo reapplies both.
TEST_F(HomeWallJointsTest, WallModifyCommandSwapsTheEndsAndTheNeighbourFollowsBothWays)
{
    HomeWall* a = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* b = addWall(Vec2(4, 0), Vec2(4, 3), HomeWall::Vertical);
    HomeWall::linkTo(a, 1, b, 0);
    auto* command = new WallModifyCommand();
    command->record([&] {
        a->setPosition2(Vec2(5, 0));
        a->updateLinksAt(nullptr, 1);
    });
    commands()->push(command);

    commands()->undo();
    EXPECT_EQ(a->position2(), Vec2(4, 0));
    EXPECT_EQ(b->position1(), Vec2(4, 0));
    EXPECT_EQ(b->position2(), Vec2(4, 3));
    commands()->redo();
    EXPECT_EQ(a->position2(), Vec2(5, 0));
    EXPECT_EQ(b->position2(), Vec2(5, 3));

    // A body drag re-runs every joint of the wall.
    auto* body = new WallModifyCommand();
    body->record([&] {
        a->setPosition1(Vec2(0, 1), true);
        a->setPosition2(Vec2(5, 1));
        a->updateLinksExcept(nullptr);
    });
    commands()->push(body);
    commands()->undo();
    EXPECT_EQ(b->position1(), Vec2(5, 0));
    commands()->redo();
    EXPECT_EQ(b->position1(), Vec2(5, 1));
}

// The tool drags in many small steps, and a free wall standing on the host's body takes
// the foot point of its end at each: following the joints once more on redo would round
// that end differently. Redo writes back what the drag left, bit for bit.
TEST_F(HomeWallJointsTest, WallModifyCommandRedoGivesTheDragsResultExactly)
{
    // Ten steps of one fixed increment raise the host from y0, while stem's finish end stands on
    // the host's body at foot.
    const float x1 = 0.807412744f, x2 = 8.30200195f, y0 = 8.1947279f;
    const Vec2 foot(2.04585314f, y0);
    HomeWall* host = addWall(Vec2(x1, y0), Vec2(x2, y0), HomeWall::Horizontal);
    HomeWall* stem = addWall(Vec2(1.1f, 3.3f), foot, HomeWall::FreeAngle);
    HomeWall::linkTo(stem, HomeWall::FinishEnd, host, HomeWall::Body);
    auto* command = new WallModifyCommand();
    for (int step = 1; step <= 10; ++step) {
        const float y = y0 + 0.0441309214f * float(step);
        // Each step is recorded separately into the same command, as a drag's steps are.
        command->record([&] {
            host->setPosition1(Vec2(x1, y), true);
            host->setPosition2(Vec2(x2, y));
            host->updateLinksExcept(nullptr);
        });
    }
    commands()->push(command);
    // The element text taken now is what redo must reproduce exactly.
    const std::string dragged = elementText(stem);

    commands()->undo();
    EXPECT_EQ(stem->position2(), foot);
    commands()->redo();
    EXPECT_EQ(elementText(stem), dragged);
}

// A wall too short to draw, shorter than a thousandth of a scene unit, stands in every
// corner search for the place its ends share, as one of length 0 does: the corner at the
// top wall's end is the one it makes with the right wall beyond. A wall 5 cm long, the
// shortest the wall tool finishes, is a wall there like any other.
TEST_F(HomeWallJointsTest, AWallTooShortToDrawIsAPlaceInEveryCornerSearch)
{
    // Each row puts a wall between the top and right walls. When place is true, every corner query
    // must match the twin corner further down, where top and right are joined directly; the 5 cm
    // wall must change the result.
    constexpr int start = HomeWall::StartEnd, finish = HomeWall::FinishEnd;
    const struct
    {
        const char* name;
        Vec2 run;
        int direction;
        bool place;
    } rows[] = {
        {"of length 0", {0, 0}, HomeWall::Horizontal, true},
        {"1e-6 m long, along the top wall", {1e-6f, 0}, HomeWall::Horizontal, true},
        {"1e-6 m long, across it", {0, 1e-6f}, HomeWall::Vertical, true},
        {"1e-6 m long, aslant", {0.7e-6f, 0.7e-6f}, HomeWall::FreeAngle, true},
        {"5 cm long", {0.05f, 0}, HomeWall::Horizontal, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The same corner far below, joined without a wall between.
        HomeWall* twinTop = addWall({0, 10}, {4, 10}, HomeWall::Horizontal, 0.2f);
        HomeWall* twinRight = addWall({4, 10}, {4, 13}, HomeWall::Vertical, 0.3f);
        HomeWall::linkTo(twinTop, finish, twinRight, start);

        HomeWall* top = addWall({0, 0}, {4, 0}, HomeWall::Horizontal, 0.2f);
        const Vec2 far = Vec2(4, 0) + row.run;
        HomeWall* between = addWall({4, 0}, far, row.direction, 0.4f);
        HomeWall* right = addWall(far, {far.x, 3}, HomeWall::Vertical, 0.3f);
        HomeWall::linkTo(top, finish, between, start);
        HomeWall::linkTo(between, finish, right, start);
        EXPECT_EQ(between->hasNoLength(), row.place);

        // Packs cornerJoints' returned bits and its four output values into one vector, so that a
        // whole corner can be compared at once.
        const auto corner = [](HomeWall* wall, int component) {
            float t1 = 0, t2 = 0, o1 = 0, o2 = 0;
            const int bits = wall->cornerJoints(component, t1, t2, o1, o2);
            return std::vector<float>{float(bits), t1, t2, o1, o2};
        };
        EXPECT_EQ(corner(top, finish) == corner(twinTop, finish), row.place) << "the top wall's corner";
        EXPECT_EQ(corner(right, start) == corner(twinRight, start), row.place) << "the right wall's corner";
        // Only when the wall between counts as a place does right appear among top's joined walls,
        // and then only once.
        const std::vector<HomeWall*> joined = top->wallsJoined();
        EXPECT_EQ(std::count(joined.begin(), joined.end(), right) == 1, row.place)
            << "the right wall's corner takes the top wall's faces";
        // Clearing the document before the next row keeps earlier walls out of the corner
        // searches.
        document()->clear();
    }
}

// A drag keeps the ends of the walls its steps moved, from the first step on, not of every
// wall joined to them: its cost follows the walls moved, whatever the plan around them.
TEST_F(HomeWallJointsTest, WallModifyCommandKeepsOnlyTheWallsTheDragMoves)
{
    const struct
    {
        const char* name;
        int dragged;
        std::size_t kept;
    } cases[] = {
        {"a stub's free end", 4, 1},
        // The right wall follows the corner and takes the bottom wall's end along.
        {"the top wall's end, at the room's corner", 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        document()->clear();
        const std::vector<HomeWall*> walls = addRoomAndStub();
        // Snapshot of every wall's element text before the drag, which undo must restore.
        const std::vector<std::string> before = elementTexts(walls);

        // What the move-wall tool does: two steps along the wall with its second end.
        HomeWall* dragged = walls[std::size_t(c.dragged)];
        auto* command = new WallModifyCommand();
        for (float step : {0.25f, 0.5f}) {
            // Each step extends the wall beyond its current finish end by a fraction of its
            // current length.
            const Vec2 end = dragged->position2() + (dragged->position2() - dragged->position1()) * step;
            command->record([&] {
                dragged->setPosition2(end);
                dragged->updateLinksAt(nullptr, HomeWall::FinishEnd);
            });
            // The kept count is checked after every step, not only when the drag finishes.
            EXPECT_EQ(command->wallsKept(), c.kept) << "during the drag";
        }
        ASSERT_TRUE(command->keepChanges());
        commands()->push(command);
        commands()->undo();
        // Undo must restore every wall's element text, including the walls the drag did not keep.
        EXPECT_EQ(elementTexts(walls), before);
        commands()->clear();
    }
}

// Orthogonal networks as the wall tool joins them: rectangles whose edges may be split
// into collinear pieces (ends joined to ends) and partitions standing on two opposite
// edges (ends on bodies).
class NetworkBuilder
{
public:
    NetworkBuilder(HomeDocument* doc, std::mt19937& random) : m_doc(doc), m_random(random) {}

    std::vector<HomeWall*> walls;

    // Builds a w by h rectangle, with w drawn from [4, 8) and h from [3, 6). Each corner joins the
    // next edge's start to the previous edge's finish. Then int(uniform(0, 3)) gives zero to two
    // partitions, each vertical or horizontal with equal chance.
    void buildRoom(Vec2 origin)
    {
        const float w = float(uniform(4, 8));
        const float h = float(uniform(3, 6));
        const Vec2 c0 = origin, c1 = origin + Vec2(w, 0), c2 = origin + Vec2(w, h), c3 = origin + Vec2(0, h);
        const auto top = edge(c0, c1, HomeWall::Horizontal);
        const auto right = edge(c1, c2, HomeWall::Vertical);
        const auto bottom = edge(c2, c3, HomeWall::Horizontal);
        const auto left = edge(c3, c0, HomeWall::Vertical);
        HomeWall::linkTo(right.front(), 0, top.back(), 1);
        HomeWall::linkTo(bottom.front(), 0, right.back(), 1);
        HomeWall::linkTo(left.front(), 0, bottom.back(), 1);
        HomeWall::linkTo(top.front(), 0, left.back(), 1);
        const int partitions = int(uniform(0, 3));
        for (int i = 0; i < partitions; ++i) {
            if (uniform(0, 1) < 0.5)
                partition(top, bottom, origin.x + float(uniform(0.5, w - 0.5)), HomeWall::Vertical);
            else
                partition(left, right, origin.y + float(uniform(0.5, h - 0.5)), HomeWall::Horizontal);
        }
    }

    // Every random draw goes through this one engine, so a seed fixes both the network and the
    // moves made on it.
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_random); }

private:
    HomeWall* add(Vec2 p1, Vec2 p2, int direction)
    {
        auto* wall = new HomeWall();
        wall->setDirection(direction);
        wall->setPosition1(p1, true);
        wall->setPosition2(p2);
        m_doc->addEntity(wall);
        walls.push_back(wall);
        return wall;
    }

    // One wall, or two collinear pieces joined end to end.
    std::vector<HomeWall*> edge(Vec2 from, Vec2 to, int direction)
    {
        // Half the time the edge is split at 30 to 70 percent of its length, and the second
        // piece's start is joined to the first piece's finish.
        if (uniform(0, 1) < 0.5)
            return {add(from, to, direction)};
        const Vec2 middle = from.lerp(to, float(uniform(0.3, 0.7)));
        HomeWall* first = add(from, middle, direction);
        HomeWall* second = add(middle, to, direction);
        HomeWall::linkTo(second, 0, first, 1);
        return {first, second};
    }

    // A wall across the room from one edge's body to the opposite one's, at coordinate at.
    void partition(const std::vector<HomeWall*>& from, const std::vector<HomeWall*>& to, float at, int direction)
    {
        // The partition is skipped when its coordinate lies within 0.2 of a piece end on either
        // edge, so a partition never lands on or beside a split point or a corner.
        HomeWall* start = pieceAt(from, at, direction);
        HomeWall* end = pieceAt(to, at, direction);
        if (!start || !end)
            return;
        const bool vertical = direction == HomeWall::Vertical;
        // The edges are axis-aligned, so position1 of the piece found gives that edge's line
        // coordinate.
        const Vec2 p1 = vertical ? Vec2(at, start->position1().y) : Vec2(start->position1().x, at);
        const Vec2 p2 = vertical ? Vec2(at, end->position1().y) : Vec2(end->position1().x, at);
        HomeWall* wall = add(p1, p2, direction);
        // Both ends of the partition stand on bodies, never on piece ends.
        HomeWall::linkTo(wall, 0, start, 2);
        HomeWall::linkTo(wall, 1, end, 2);
    }

    static HomeWall* pieceAt(const std::vector<HomeWall*>& pieces, float at, int direction)
    {
        for (HomeWall* piece : pieces) {
            const bool vertical = direction == HomeWall::Vertical;
            const float a = vertical ? piece->position1().x : piece->position1().y;
            const float b = vertical ? piece->position2().x : piece->position2().y;
            if (std::min(a, b) + 0.2f < at && at < std::max(a, b) - 0.2f)
                return piece;
        }
        return nullptr;
    }

    HomeDocument* m_doc;
    std::mt19937& m_random;
};

// Joined ends coincide, feet lie on their host's line, directions hold.
std::string networkFault(const std::vector<HomeWall*>& walls)
{
    // Returns an empty string when nothing is wrong. Coordinates are compared exactly, with no
    // tolerance. A link from a body is skipped, and an end on a body is checked only against the
    // host's line, not the host's extent.
    for (const HomeWall* wall : walls) {
        if (wall->isHorizontal() && wall->position1().y != wall->position2().y)
            return "horizontal wall left its line";
        if (wall->isVertical() && wall->position1().x != wall->position2().x)
            return "vertical wall left its line";
        for (const WallLink* link : wall->links()) {
            const HomeWall* target = link->target;
            const Vec2 end = wall->endPointAt(link->selfComponent);
            if (link->selfComponent == HomeWall::Body)
                continue;
            if (link->targetComponent != HomeWall::Body) {
                if (end != target->endPointAt(link->targetComponent))
                    return "joined ends apart";
            } else if (target->isHorizontal() ? end.y != target->position1().y : end.x != target->position1().x) {
                return "foot off its host's line";
            }
        }
    }
    return {};
}

// Sixty seeds each build two rooms 20 m apart and make 40 random moves. Each move is a body shift
// across the wall or a move of one end along it, by up to 0.6, followed by the matching link
// update. After every move, networkFault must find nothing.
TEST_F(HomeWallJointsTest, SeededOrthogonalNetworksStayJoinedAfterAnyMove)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        NetworkBuilder network(document(), random);
        network.buildRoom(Vec2(0, 0));
        network.buildRoom(Vec2(20, 0));
        ASSERT_EQ(networkFault(network.walls), "") << "seed " << seed << " as built";
        ASSERT_TRUE(jointsSymmetric(network.walls));
        for (int step = 0; step < 40; ++step) {
            // The modulo keeps the index in range even if a draw truncates to walls.size().
            HomeWall* wall = network.walls[std::size_t(network.uniform(0, double(network.walls.size())))
                                           % network.walls.size()];
            const float shift = float(network.uniform(-0.6, 0.6));
            const Vec2 along = wall->isHorizontal() ? Vec2(shift, 0) : Vec2(0, shift);
            const Vec2 across = wall->isHorizontal() ? Vec2(0, shift) : Vec2(shift, 0);
            const int move = int(network.uniform(0, 3));
            if (move == 2) {
                // The move-wall tool's body drag.
                wall->setPosition1(wall->position1() + across, true);
                wall->setPosition2(wall->position2() + across);
                wall->updateLinksExcept(nullptr);
            } else if (move == 0) {
                wall->setPosition1(wall->position1() + along);
                wall->updateLinksAt(nullptr, 0);
            } else {
                wall->setPosition2(wall->position2() + along);
                wall->updateLinksAt(nullptr, 1);
            }
            ASSERT_EQ(networkFault(network.walls), "") << "seed " << seed << " step " << step << " move " << move;
        }
        document()->clear();
    }
}

// Four free walls whose start ends meet at (2, 2), each joined to the other three there.
class FullyJoinedCornerTest : public PlanFixture, public ::testing::WithParamInterface<int>
{
};

// Loads a file holding four walls and 12 link records. Dragging wall 1's start end or its body by
// (0.3, -0.4) must move every start end to (2.3, 1.6), while the other walls keep their far ends.
// The drag may emit at most one changed event per record, plus one for itself.
TEST_P(FullyJoinedCornerTest, ADragFollowsEachJointOnceAndUndoesExactly)
{
    const int component = GetParam();
    ASSERT_TRUE(document()->loadFromFile(QStringLiteral(KAVUDOR_SOURCE_DIR "/fuzz/hom_corpus/joined_corner.hom")));
    std::vector<HomeWall*> walls;
    std::vector<std::string> loaded;
    std::size_t records = 0;
    for (HomeEntityBase* entity : document()->entities()) {
        // The cast relies on the loaded file holding walls only, which the size assertion below
        // backs up.
        walls.push_back(static_cast<HomeWall*>(entity));
        loaded.push_back(elementText(entity));
        records += walls.back()->links().size();
        trace.watchChanged(entity, "wall");
    }
    ASSERT_EQ(walls.size(), 4u);
    ASSERT_EQ(records, 12u);
    std::vector<Vec2> farEnds;
    for (HomeWall* wall : walls)
        farEnds.push_back(wall->position2());

    // What the move-wall tool does: the command first, then the drag and its follow-up.
    HomeWall* dragged = walls[1];
    const Vec2 shift(0.3f, -0.4f);
    auto* command = new WallModifyCommand();
    command->record([&] {
        if (component == HomeWall::Body) {
            dragged->setPosition1(dragged->position1() + shift, true);
            dragged->setPosition2(dragged->position2() + shift);
            dragged->updateLinksExcept(nullptr);
        } else {
            dragged->setPosition1(dragged->position1() + shift);
            dragged->updateLinksAt(nullptr, HomeWall::StartEnd);
        }
    });
    commands()->push(command);

    EXPECT_LE(trace.events.size(), records + 1) << "the drag, then at most one update per joint record";
    EXPECT_EQ(networkFault(walls), "");
    for (std::size_t i = 0; i < walls.size(); ++i) {
        EXPECT_EQ(walls[i]->position1(), Vec2(2, 2) + shift) << "wall " << i;
        if (walls[i] != dragged) {
            EXPECT_EQ(walls[i]->position2(), farEnds[i]) << "wall " << i << " keeps its far end";
        }
    }

    // Undo must bring each wall back to its element text as loaded.
    commands()->undo();
    for (std::size_t i = 0; i < walls.size(); ++i)
        EXPECT_EQ(elementText(walls[i]), loaded[i]) << "wall " << i << " back to the loaded values";
    commands()->redo();
    EXPECT_EQ(networkFault(walls), "");
    EXPECT_EQ(walls[3]->position1(), Vec2(2, 2) + shift);
}

// Runs the corner test once dragging the start end and once dragging the body.
INSTANTIATE_TEST_SUITE_P(StartEndAndBody, FullyJoinedCornerTest,
                         ::testing::Values(int(HomeWall::StartEnd), int(HomeWall::Body)));

} // namespace
