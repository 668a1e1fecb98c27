// New on a plan shown in the plan view: the time from the command to an empty, drawn
// view, for 100, 1,000 and 10,000 rooms (four joined walls, a door, a window and a
// pillar each: 7 entities a room). Then New on 100 rooms again, after the large plans
// were cleared, beside the first figure: a clear must leave nothing that slows the
// program down. The aim: 10,000 rooms under 1 s.
#include "BenchPlanView.h"
#include "OffscreenBenchMain.h"
#include "PlanGenerator.h"

#include "model/HomeDocument.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

// Rooms in a square grid, each with a pillar in a corner; the scene has indexed them
// and drawn once, as after a load.
void buildPlan(int rooms)
{
    plangen::addPillaredRooms(rooms);
    QApplication::processEvents();
}

// What New does to the plan and the view: the document emptied, then the events it
// left for the view handled. Out of line, so that callgrind can count it alone
// (--toggle-collect with its name).
[[gnu::noinline]] void newPlan()
{
    HomeDocument::current()->clear();
    QApplication::processEvents();
}

void runNew(benchmark::State& state)
{
    sharedBenchPlanView();
    const int rooms = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        buildPlan(rooms);
        state.ResumeTiming();
        newPlan();
    }
    state.counters["entities"] = double(rooms) * 7;
}

void BM_NewOnPlan(benchmark::State& state)
{
    runNew(state);
}
BENCHMARK(BM_NewOnPlan)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_NewOnPlan)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NewOnPlan)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Registered after the large plans, so it runs once they were cleared.
void BM_NewOnPlanAfterLargeClears(benchmark::State& state)
{
    runNew(state);
}
BENCHMARK(BM_NewOnPlanAfterLargeClears)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
