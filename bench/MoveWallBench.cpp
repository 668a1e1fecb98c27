// One mouse move of the move-wall tool dragging the body of a wall that heads a chain of
// 50 collinear walls, so that every wall of the chain follows, on a plan of about 10,000
// entities shown in the plan view. The aim: each step fits ten times into a 60 Hz
// frame (under 1.6 ms).
#include "BenchPlanView.h"
#include "OffscreenBenchMain.h"
#include "PlanGenerator.h"

#include "view/ChildViewEventHandler.h"
#include "view/MoveWallViewHandler.h"

#include <benchmark/benchmark.h>

namespace {

const int roomColumns = 42;
const int roomRows = 40;
const float roomSize = 3.0f;
const float roomPitch = 3.5f;
const int chainLength = 50;

// Made once and kept to the end of the process, as the program keeps its view and tools.
struct Plan
{
    Plan()
    {
        view = makeBenchPlanView();
        view->show();
        entities = plangen::addRoomGrid(roomColumns, roomRows, roomSize, roomPitch);
        chain = plangen::addWallChain(chainLength, float(roomRows) * roomPitch + 2);
        entities += chainLength;
        tool = new MoveWallViewHandler();
        selectTool = new ChildViewEventHandler(6);
        selectTool->setChild(tool, 0);
        IViewService2D::instance()->setHandler(selectTool, 1);
        view->centerOn(chain.front()->position2().toScenePoint());
    }

    Home2DView* view;
    MoveWallViewHandler* tool;
    ChildViewEventHandler* selectTool;
    std::vector<HomeWall*> chain;
    int entities = 0;
};

Plan& plan()
{
    static Plan* instance = new Plan();
    return *instance;
}

void BM_WallBodyDragStepThroughChain(benchmark::State& state)
{
    Plan& p = plan();
    IViewService2D* service = IViewService2D::instance();
    IObjectEditor::instance()->selectEntity(p.chain.front(), 0);
    const QPointF at = benchPixelAt(p.view, (p.chain.front()->position1() + p.chain.front()->position2()) * 0.5f);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    service->mousePressEvent(&press);
    if (!p.tool->isDragging()) {
        state.SkipWithError("the chain's first wall was not grabbed");
        return;
    }
    // Across the wall by turns, so that every step moves the whole chain.
    const QPointF a = at + QPointF(0, 7), b = at + QPointF(0, 14);
    QMouseEvent moveA(QEvent::MouseMove, a, a, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent moveB(QEvent::MouseMove, b, b, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    int step = 0;
    for (auto _ : state)
        service->mouseMoveEvent((step++ & 1) ? &moveB : &moveA);
    state.counters["entities"] = p.entities;
    state.counters["chainFollows"] = p.chain.back()->position1().y == p.chain.front()->position1().y ? 1 : 0;
    QMouseEvent release(QEvent::MouseButtonRelease, a, a, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    service->mouseReleaseEvent(&release);
}
BENCHMARK(BM_WallBodyDragStepThroughChain)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
