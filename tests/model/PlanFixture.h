#pragma once

#include "model/HomeDocument.h"
#include "model/HomeWall.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/WallLink.h"

#include "TestSymbolLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace plantest {

// Collects named events in order, from any signal.
class EventLog
{
public:
    void add(const std::string& event) { events.push_back(event); }
    void watchChanged(HomeEntityBase* entity, const std::string& name);
    std::vector<std::string> events;
};

// The services the model calls, registered once per test binary (the registry keeps
// the first registration), and the one current document, emptied around every test.
class PlanFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static HomeDocument* document() { return HomeDocument::current(); }
    static ICommandManager* commands() { return ICommandManager::find(); }
    static I2DSceneManager* sceneIndex() { return I2DSceneManager::find(); }
    // Registered as the symbol library; emptied after every test.
    static TestSymbolLibrary* symbolLibrary();

    // A wall added to the current document.
    static HomeWall* addWall(Vec2 p1, Vec2 p2, int direction, float thickness = 0.1f);
    // A 4 by 3 m room joined at its corners and a 1 m stub joined by its first end at the
    // room's corner (0, 0), its second end free: top, right, bottom, left, stub.
    static std::vector<HomeWall*> addRoomAndStub();
    // A wall in no document (for XML and index tests).
    static HomeWall* makeWall(Vec2 p1, Vec2 p2, int direction, float thickness = 0.1f);

    // Outlives the entities of a test: they are destroyed in TearDown, and their
    // signals may still reach the log there.
    EventLog trace;
};

// A joint record as comparable data: (selfComponent, target, targetComponent).
using LinkRecord = std::tuple<int, const HomeWall*, int>;
std::vector<LinkRecord> linkRecords(const HomeWall* wall);

// True when every record has its mirror on the target, exactly once each way.
bool jointsSymmetric(const std::vector<HomeWall*>& walls);

} // namespace plantest
