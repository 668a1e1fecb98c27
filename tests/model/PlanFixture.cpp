/*
 * Shared setup for the plan model tests. On the first SetUp of the process it registers the
 * services; before and after each test it creates the current document if needed and empties it.
 * Walls are built loose or added to that document, and addRoomAndStub joins a closed room and a
 * stub. jointsSymmetric checks that every joint is recorded from both sides.
 */
#include "PlanFixture.h"

#include "model/ServiceRegistry.h"
#include "support/TestWalls.h"

#include <algorithm>

namespace plantest {

void PlanFixture::SetUp()
{
    // The flag lives for the whole test binary, so each service is registered once. The registry
    // keeps the one object symbolLibrary() returns, so TearDown empties that object rather than
    // replacing it.
    static bool registered = false;
    if (!registered) {
        ServiceRegistry::instance().registerService(new ICommandManager(), "ICommandManager");
        ServiceRegistry::instance().registerService(new I2DSceneManager(), "I2DSceneManager");
        ServiceRegistry::instance().registerService(symbolLibrary(), "ISymbolManager");
        registered = true;
    }
    if (!HomeDocument::current())
        HomeDocument::newDocument();
    document()->clear();
}

void PlanFixture::TearDown()
{
    document()->clear();
    // Drops every slot tests connected to the command manager's changed signal, since those
    // lambdas capture locals of a finished test.
    commands()->changed.clear();
    symbolLibrary()->clear();
}

TestSymbolLibrary* PlanFixture::symbolLibrary()
{
    static auto* library = new TestSymbolLibrary();
    return library;
}

HomeWall* PlanFixture::makeWall(Vec2 p1, Vec2 p2, int direction, float thickness)
{
    return makeTestWall(p1, p2, direction, thickness);
}

HomeWall* PlanFixture::addWall(Vec2 p1, Vec2 p2, int direction, float thickness)
{
    HomeWall* wall = makeWall(p1, p2, direction, thickness);
    document()->addEntity(wall);
    return wall;
}

std::vector<HomeWall*> PlanFixture::addRoomAndStub()
{
    HomeWall* top = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* right = addWall(Vec2(4, 0), Vec2(4, 3), HomeWall::Vertical);
    HomeWall* bottom = addWall(Vec2(4, 3), Vec2(0, 3), HomeWall::Horizontal);
    HomeWall* left = addWall(Vec2(0, 3), Vec2(0, 0), HomeWall::Vertical);
    HomeWall* stub = addWall(Vec2(0, 0), Vec2(-1, 0), HomeWall::Horizontal);
    // Each link pairs ends that lie on one point: right's end 0 and top's end 1 are both at (4,
    // 0). The corner (0, 0) ends up holding three walls: top, left and stub.
    HomeWall::linkTo(right, 0, top, 1);
    HomeWall::linkTo(bottom, 0, right, 1);
    HomeWall::linkTo(left, 0, bottom, 1);
    HomeWall::linkTo(top, 0, left, 1);
    HomeWall::linkTo(stub, 0, top, 0);
    return {top, right, bottom, left, stub};
}

std::vector<LinkRecord> linkRecords(const HomeWall* wall)
{
    std::vector<LinkRecord> records;
    for (const WallLink* link : wall->links())
        records.emplace_back(link->selfComponent, link->target, link->targetComponent);
    return records;
}

bool jointsSymmetric(const std::vector<HomeWall*>& walls)
{
    for (const HomeWall* wall : walls) {
        for (const WallLink* link : wall->links()) {
            const LinkRecord mirror(link->targetComponent, wall, link->selfComponent);
            const LinkRecord self(link->selfComponent, link->target, link->targetComponent);
            const auto there = linkRecords(link->target);
            const auto here = linkRecords(wall);
            // A count other than one catches both a missing mirror and a duplicated record on
            // either side.
            if (std::count(there.begin(), there.end(), mirror) != 1 || std::count(here.begin(), here.end(), self) != 1)
                return false;
        }
    }
    return true;
}

void EventLog::watchChanged(HomeEntityBase* entity, const std::string& name)
{
    entity->changed.connectFunction([this, name](HomeEntityBase*) { add(name + ".changed"); });
}

} // namespace plantest
