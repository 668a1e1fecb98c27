// Hover, rubber band and wall drag on a plan of 1,000 joined rooms (4,000 walls with a
// door and a window each) plus a chain of 50 collinear walls. The aim: each operation
// fits ten times into a 60 Hz frame (under 1.6 ms).
#include "PlanGenerator.h"

#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "model/WallLink.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

const int roomColumns = 40;
const int roomRows = 25;
const float roomSize = 3.0f;
const float roomPitch = 3.5f;
const int chainLength = 50;

struct Plan
{
    HomeWall* chainStart = nullptr;
    std::vector<HomeWall*> chain;
    BoundingBox2D bounds;

    Plan()
    {
        ServiceRegistry::instance().registerService(new ICommandManager(), "ICommandManager");
        ServiceRegistry::instance().registerService(new I2DSceneManager(), "I2DSceneManager");
        HomeDocument::newDocument();
        plangen::addRoomGrid(roomColumns, roomRows, roomSize, roomPitch);
        // The chain runs below the rooms.
        chain = plangen::addWallChain(chainLength, float(roomRows) * roomPitch + 2);
        chainStart = chain.front();
        bounds = HomeDocument::current()->contentsRect();
    }
};

Plan& plan()
{
    static Plan instance;
    return instance;
}

void BM_EntityAt(benchmark::State& state)
{
    Plan& p = plan();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> xs(p.bounds.min.x, p.bounds.max.x);
    std::uniform_real_distribution<float> ys(p.bounds.min.y, p.bounds.max.y);
    std::vector<Vec2> points(1024);
    for (Vec2& point : points)
        point = Vec2(xs(random), ys(random));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(I2DSceneManager::find()->entityAt(points[i++ % points.size()], ~0u));
    }
    state.counters["indexed"] = double(I2DSceneManager::find()->size());
}
BENCHMARK(BM_EntityAt)->Unit(benchmark::kMicrosecond);

void BM_EntitiesInRectWholePlan(benchmark::State& state)
{
    Plan& p = plan();
    std::vector<HomeEntityBase*> found;
    for (auto _ : state) {
        found.clear();
        I2DSceneManager::find()->entitiesInRect(found, p.bounds, ~0u);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = double(found.size());
}
BENCHMARK(BM_EntitiesInRectWholePlan)->Unit(benchmark::kMicrosecond);

// One mouse move of the move-wall tool dragging the end of the chain's first wall
// along the chain: every wall of the chain is updated.
void BM_DragStepThroughChain(benchmark::State& state)
{
    HomeWall* wall = plan().chainStart;
    const Vec2 rest = wall->position2();
    int step = 0;
    for (auto _ : state) {
        wall->setPosition2(rest + Vec2((step++ & 1) ? 0.01f : -0.01f, 0));
        wall->updateLinksAt(nullptr, HomeWall::FinishEnd);
    }
    int walls = 0;
    for (HomeWall* w = wall; w; ++walls) {
        HomeWall* next = nullptr;
        for (const WallLink* link : w->links())
            if (link->selfComponent == HomeWall::FinishEnd)
                next = link->target;
        w = next;
    }
    state.counters["chainWalls"] = walls;
}
BENCHMARK(BM_DragStepThroughChain)->Unit(benchmark::kMicrosecond);

// The same step while every chain wall redraws its corners on each change, as the
// wall items of the plan view do.
void BM_DragStepThroughChainWithRedraw(benchmark::State& state)
{
    static bool listening = false;
    if (!listening) {
        for (HomeWall* wall : plan().chain) {
            wall->changed.connectFunction([wall](HomeEntityBase*) {
                float t1, t2, o1, o2;
                benchmark::DoNotOptimize(wall->cornerJoints(HomeWall::StartEnd, t1, t2, o1, o2));
                benchmark::DoNotOptimize(wall->cornerJoints(HomeWall::FinishEnd, t1, t2, o1, o2));
            });
        }
        listening = true;
    }
    BM_DragStepThroughChain(state);
}
BENCHMARK(BM_DragStepThroughChainWithRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
