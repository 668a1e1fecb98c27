// One mouse move of the move-wall tool dragging the body of a wall that heads a chain of
// 50 collinear walls, so that every wall of the chain follows, on a plan of about 10,000
// entities shown in the plan view. The aim: each step fits ten times into a 60 Hz
// frame (under 1.6 ms).
#include "PlanGenerator.h"

#include "app/ClassRegistration.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "view/ChildViewEventHandler.h"
#include "view/Home2DView.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"
#include "view/MoveWallViewHandler.h"
#include "view/QHomeScene2D.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>

namespace {

const int roomColumns = 42;
const int roomRows = 40;
const float roomSize = 3.0f;
const float roomPitch = 3.5f;
const int chainLength = 50;

struct Plan
{
    Plan()
    {
        ServiceRegistry& registry = ServiceRegistry::instance();
        registry.registerService(new IViewService2D(), "IViewService2D");
        registry.registerService(new ICommandManager(), "ICommandManager");
        registry.registerService(new I2DSceneManager(), "I2DSceneManager");
        registry.registerService(new IObjectEditor(), "IObjectEditor");
        view = std::make_unique<Home2DView>();
        view->resize(1600, 1000);
        view->show();
        HomeDocument::newDocument();
        for (int row = 0; row < roomRows; ++row)
            for (int column = 0; column < roomColumns; ++column)
                plangen::addRoom(Vec2(float(column) * roomPitch, float(row) * roomPitch), roomSize);
        // Each room holds four walls, a door and a window.
        entities = roomRows * roomColumns * 6;
        const float y = float(roomRows) * roomPitch + 2;
        HomeWall* previous = nullptr;
        for (int i = 0; i < chainLength; ++i) {
            HomeWall* wall = plangen::addWall(Vec2(float(i) * 2, y), Vec2(float(i + 1) * 2, y), HomeWall::Horizontal);
            if (previous)
                HomeWall::linkTo(wall, 0, previous, 1);
            else
                chainStart = wall;
            previous = wall;
            ++entities;
        }
        chainEnd = previous;
        tool = std::make_unique<MoveWallViewHandler>();
        selectTool.setChild(tool.get(), 0);
        IViewService2D::instance()->setHandler(&selectTool, 1);
        view->centerOn(chainStart->position2().toScenePoint());
    }

    std::unique_ptr<Home2DView> view;
    ChildViewEventHandler selectTool{6};
    std::unique_ptr<MoveWallViewHandler> tool;
    HomeWall* chainStart = nullptr;
    HomeWall* chainEnd = nullptr;
    int entities = 0;
};

Plan& plan()
{
    static Plan instance;
    return instance;
}

QPointF pixelAt(Home2DView* view, Vec2 metres)
{
    const Vec2 p = view->mapFromScene(metres * 70.0f);
    return QPointF(p.x, p.y);
}

void BM_WallBodyDragStepThroughChain(benchmark::State& state)
{
    Plan& p = plan();
    IViewService2D* service = IViewService2D::instance();
    IObjectEditor::instance()->selectEntity(p.chainStart, 0);
    const QPointF at = pixelAt(p.view.get(), (p.chainStart->position1() + p.chainStart->position2()) * 0.5f);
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
    state.counters["chainFollows"] = p.chainEnd->position1().y == p.chainStart->position1().y ? 1 : 0;
    QMouseEvent release(QEvent::MouseButtonRelease, a, a, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    service->mouseReleaseEvent(&release);
}
BENCHMARK(BM_WallBodyDragStepThroughChain)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerAllClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
