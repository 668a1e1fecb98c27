#include "PlanFixture.h"

#include "model/ServiceRegistry.h"
#include "support/TestWalls.h"

#include <algorithm>

namespace plantest {

void PlanFixture::SetUp()
{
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
