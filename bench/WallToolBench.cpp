// One mouse move of the wall tool while a wall is being drawn, on a plan of 10,000
// joined walls (2,500 rooms, each with a door and a window) in the real plan view:
// the preview wall and its dimension follow, every wall is tried for an end snap and
// the tip changes. The aim: a move fits ten times into a 60 Hz frame (under 1.6 ms).
#include "BenchPlanView.h"
#include "OffscreenBenchMain.h"
#include "PlanGenerator.h"

#include "view/CreateWallViewHandler.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int roomColumns = 50;
constexpr int rooms = 2500;
constexpr float roomSize = 3.0f;
constexpr float roomPitch = 3.5f;

struct Fixture
{
    Fixture()
    {
        view = makeBenchPlanView();
        plangen::addRoomGrid(roomColumns, rooms / roomColumns, roomSize, roomPitch);
        IViewService2D::instance()->setHandler(&tool, 1);
    }

    void send(QEvent::Type type, Vec2 metres, Qt::MouseButton button = Qt::NoButton)
    {
        sendBenchMouse(view, type, benchPixelAt(view, metres), button,
                       type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button));
    }

    Home2DView* view;
    CreateWallViewHandler tool;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// A chain starts above the plan in line with its right-hand walls; the cursor swings
// between the last room's corner (an end snap at the end of the wall list) and a
// point on a parallel wall's body (refused, so the search goes through every wall).
void BM_WallToolMoveStep(benchmark::State& state)
{
    Fixture& f = fixture();
    const float right = float(roomColumns - 1) * roomPitch + roomSize;
    const float lastRowY = float(rooms / roomColumns - 1) * roomPitch;
    const Vec2 start(right, -2);
    const Vec2 nearCorner(right, lastRowY + 0.02f);
    const Vec2 open(right, lastRowY - 1.5f);
    f.send(QEvent::MouseMove, start);
    f.send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    f.send(QEvent::MouseButtonRelease, start, Qt::LeftButton);
    int step = 0;
    for (auto _ : state)
        f.send(QEvent::MouseMove, (step++ & 1) ? open : nearCorner);
    state.counters["walls"] = double(rooms * 4);
    state.counters["entities"] = double(HomeDocument::current()->entities().size());
    f.send(QEvent::MouseButtonPress, start, Qt::RightButton);
}
BENCHMARK(BM_WallToolMoveStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
