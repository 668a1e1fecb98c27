// Open of a saved plan of 100, 1,000 and 10,000 rooms (four joined walls, a door, a
// window and a pillar each: 7 entities a room) into the shown plan view: the load alone
// (the document read, the scene's items made and drawn once), the box the view centres
// on and the PNG export frames (beside the document's own box of outlines), and the
// whole open: load, box and centring. The aim: an open within 1.5 times its load, and
// each growing no faster than the plan.
#include "BenchPlanView.h"
#include "OffscreenBenchMain.h"
#include "PlanGenerator.h"

#include "model/HomeDocument.h"
#include "view/QHomeScene2D.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString planPath(int rooms)
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("rooms%1.hom").arg(rooms));
}

// The plan of that many rooms, saved once and left loaded in the view.
void loadPlan(int rooms)
{
    sharedBenchPlanView();
    HomeDocument* document = HomeDocument::current();
    document->clear();
    const QString path = planPath(rooms);
    if (!QFile::exists(path)) {
        plangen::addPillaredRooms(rooms);
        document->saveToFile(path);
        document->clear();
    }
    document->loadFromFile(path);
    QApplication::processEvents();
}

// The timed steps stay out of line, so that callgrind can count one alone
// (--toggle-collect with the function's name).
[[gnu::noinline]] void load(int rooms)
{
    HomeDocument::current()->loadFromFile(planPath(rooms));
    QApplication::processEvents();
}

[[gnu::noinline]] void open(int rooms)
{
    load(rooms);
    const BoundingBox2D box = sharedBenchPlanView()->scene()->planBox();
    sharedBenchPlanView()->centreOn((box.min + box.max) * 0.5f);
    QApplication::processEvents();
}

void emptyPlan()
{
    HomeDocument::current()->clear();
    QApplication::processEvents();
}

// Each run of the step starts from an empty plan.
void runOnEmptyPlan(benchmark::State& state, void (*step)(int rooms))
{
    const int rooms = int(state.range(0));
    loadPlan(rooms);
    for (auto _ : state) {
        state.PauseTiming();
        emptyPlan();
        state.ResumeTiming();
        step(rooms);
    }
    state.counters["entities"] = double(HomeDocument::current()->entities().size());
}

void BM_LoadIntoView(benchmark::State& state)
{
    runOnEmptyPlan(state, load);
}

void BM_OpenIntoView(benchmark::State& state)
{
    runOnEmptyPlan(state, open);
}

void BM_PlanBox(benchmark::State& state)
{
    loadPlan(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(sharedBenchPlanView()->scene()->planBox());
    state.counters["entities"] = double(HomeDocument::current()->entities().size());
}

void BM_ContentsRect(benchmark::State& state)
{
    loadPlan(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(HomeDocument::current()->contentsRect());
}

} // namespace

BENCHMARK(BM_LoadIntoView)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenIntoView)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanBox)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentsRect)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
