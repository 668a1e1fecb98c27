// One undo step that moves a single wall, on grids of 100, 1,000 and 10,000 rooms sharing
// their walls (one joined network) in the plan view: a short wall joined by its first end
// at the grid's corner, its second end free. Its length typed into the properties panel,
// its free end dragged with the move-wall tool, and a wall drawn from its free end with
// the wall tool, each followed by the undo of that step. The aim: the step, its undo and
// the memory the step keeps on the undo stack ("stepBytes") cost the same at any size of
// the plan around the wall.
#include "BenchPlanView.h"
#include "OffscreenBenchMain.h"
#include "PlanGenerator.h"

#include "model/PropertyModifyCommand.h"
#include "view/ChildViewEventHandler.h"
#include "view/CreateWallViewHandler.h"
#include "view/MoveWallViewHandler.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <new>

// Bytes held through operator new, so that a step's figure is what it leaves allocated.
namespace {
std::size_t liveBytes = 0;

void* allocate(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    liveBytes += malloc_usable_size(p);
    return p;
}

void release(void* p) noexcept
{
    if (!p)
        return;
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

constexpr float roomSize = 4.0f;
constexpr float shortWallLength = 1.0f;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The plan view and its tools, made once; the plan is built again for each size.
struct Fixture
{
    Fixture()
    {
        showBenchPlanView(view);
        selectTool.setChild(&moveTool, 0);
    }

    void build(int rooms)
    {
        if (rooms == builtRooms)
            return;
        ICommandManager::find()->clear();
        HomeDocument::current()->clear();
        int columns = 1;
        while (columns * columns < rooms)
            ++columns;
        while (rooms % columns)
            ++columns;
        plangen::addSharedWallGrid(columns, rooms / columns, roomSize);
        // The grid's first wall starts at its corner, the origin.
        auto* corner = static_cast<HomeWall*>(HomeDocument::current()->entities().front());
        shortWall = plangen::addWall(Vec2(0, 0), Vec2(-shortWallLength, 0), HomeWall::Horizontal);
        HomeWall::linkTo(shortWall, HomeWall::StartEnd, corner, HomeWall::StartEnd);
        walls = int(HomeDocument::current()->entities().size());
        view->centerOn(shortWall->position2().toScenePoint());
        settle();
        builtRooms = rooms;
    }

    // What the event loop does between two gestures: the scene catches up.
    static void settle() { QCoreApplication::processEvents(); }

    QPointF pixel(Vec2 metres) const { return benchPixelAt(view, metres); }

    // First: the tools find the services it registers when they are made.
    Home2DView* view = makeBenchPlanView();
    MoveWallViewHandler moveTool;
    ChildViewEventHandler selectTool{6};
    CreateWallViewHandler wallTool;
    HomeWall* shortWall = nullptr;
    int builtRooms = 0;
    int walls = 0;
};

Fixture& fixture(int rooms)
{
    static Fixture* instance = new Fixture();
    instance->build(rooms);
    return *instance;
}

// Runs the step and its undo each iteration, then empties the undo stack; the time is
// the step's, or the undo's.
template <typename Step>
void measureStep(benchmark::State& state, Fixture& f, bool timeUndo, Step step)
{
    ICommandManager* commands = ICommandManager::find();
    double keptBytes = 0;
    bool keptOneStep = true;
    for (auto _ : state) {
        const std::size_t before = liveBytes;
        Clock::time_point start = Clock::now();
        step();
        const double stepSeconds = secondsSince(start);
        keptBytes += double(liveBytes) - double(before);
        keptOneStep = keptOneStep && commands->doneCommands().size() == 1;
        start = Clock::now();
        commands->undo();
        const double undoSeconds = secondsSince(start);
        state.SetIterationTime(timeUndo ? undoSeconds : stepSeconds);
        keptOneStep = keptOneStep && f.shortWall->position2() == Vec2(-shortWallLength, 0);
        commands->clear();
        Fixture::settle();
    }
    if (!keptOneStep)
        state.SkipWithError("the step was not one undo step, or its undo did not put the wall back");
    state.counters["walls"] = f.walls;
    state.counters["stepBytes"] = keptBytes / double(state.iterations());
}

// What the panel does when the length field changes: the second end moves along the wall
// and the walls joined there follow.
void typeLength(HomeWall* wall, float length)
{
    const Vec2 end = wall->position1() + Vec2(-1, 0) * length;
    PropertyModifyCommand::record(wall, "position2", [=] {
        wall->setPosition2(end);
        wall->updateLinksAt(nullptr, HomeWall::FinishEnd);
    });
}

void lengthEdit(benchmark::State& state, bool timeUndo)
{
    Fixture& f = fixture(int(state.range(0)));
    measureStep(state, f, timeUndo, [&] { typeLength(f.shortWall, 1.5f); });
}

void BM_LengthEdit(benchmark::State& state) { lengthEdit(state, false); }
void BM_LengthEditUndo(benchmark::State& state) { lengthEdit(state, true); }

// Press on the free end, one move along the wall, release.
void endDrag(benchmark::State& state, bool timeUndo)
{
    Fixture& f = fixture(int(state.range(0)));
    IViewService2D* service = IViewService2D::instance();
    service->setHandler(&f.selectTool, 1);
    IObjectEditor::instance()->selectEntity(f.shortWall, 0);
    const QPointF at = f.pixel(f.shortWall->position2());
    const QPointF to = at - QPointF(20, 0);
    measureStep(state, f, timeUndo, [&] {
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        service->mousePressEvent(&press);
        QMouseEvent move(QEvent::MouseMove, to, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        service->mouseMoveEvent(&move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        service->mouseReleaseEvent(&release);
    });
    IObjectEditor::instance()->selectEntity(nullptr, 0);
}

void BM_EndDrag(benchmark::State& state) { endDrag(state, false); }
void BM_EndDragUndo(benchmark::State& state) { endDrag(state, true); }

// A wall drawn from the short wall's free end: the cursor comes to it (an end snap), a
// click starts the wall, a click 1 m further on finishes it and a right click ends the chain.
void drawWall(benchmark::State& state, bool timeUndo)
{
    Fixture& f = fixture(int(state.range(0)));
    IViewService2D* service = IViewService2D::instance();
    service->setHandler(&f.wallTool, 1);
    const QPointF from = f.pixel(f.shortWall->position2());
    const QPointF to = f.pixel(f.shortWall->position2() + Vec2(0, -1));
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button) {
        sendBenchMouse(f.view, type, at, button, type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button));
    };
    bool joined = true;
    measureStep(state, f, timeUndo, [&] {
        send(QEvent::MouseMove, from, Qt::NoButton);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton);
        send(QEvent::MouseButtonPress, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton);
        send(QEvent::MouseButtonPress, to, Qt::RightButton);
        send(QEvent::MouseButtonRelease, to, Qt::RightButton);
        joined = joined && f.shortWall->links().size() == 2;
    });
    if (!joined)
        state.SkipWithError("the drawn wall was not joined to the short wall's free end");
    service->setHandler(&f.selectTool, 1);
}

void BM_DrawWall(benchmark::State& state) { drawWall(state, false); }
void BM_DrawWallUndo(benchmark::State& state) { drawWall(state, true); }

} // namespace

int main(int argc, char** argv)
{
    // By size, so that each plan is built once.
    const struct
    {
        const char* name;
        void (*function)(benchmark::State&);
    } cases[] = {{"BM_LengthEdit", BM_LengthEdit}, {"BM_LengthEditUndo", BM_LengthEditUndo},
                 {"BM_EndDrag", BM_EndDrag},       {"BM_EndDragUndo", BM_EndDragUndo},
                 {"BM_DrawWall", BM_DrawWall},     {"BM_DrawWallUndo", BM_DrawWallUndo}};
    for (int rooms : {100, 1000, 10000})
        for (const auto& c : cases)
            benchmark::RegisterBenchmark(c.name, c.function)->Arg(rooms)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
    return runOffscreenBenchmarks(argc, argv);
}
