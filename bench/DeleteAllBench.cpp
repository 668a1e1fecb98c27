// Deleting everything in the plan view, for plans of 100, 1,000 and 10,000 rooms (four
// joined walls, a door, a window and a pillar each: 7 entities a room): every entity
// selected, the selection deleted as one step, that step undone and redone, and New
// after it (which destroys the deleted entities with the undo stack). The aim: each
// growing no faster than the plan.
#include "BenchPlanView.h"
#include "OffscreenBenchMain.h"
#include "PlanGenerator.h"

#include "model/HomeDocument.h"
#include "model/ICommandManager.h"
#include "view/IObjectEditor.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

void handleEvents()
{
    QApplication::processEvents();
}

// A plan of that many rooms in the shown view, and nothing on the undo stack.
void buildPlan(int rooms)
{
    sharedBenchPlanView();
    HomeDocument::current()->clear();
    plangen::addPillaredRooms(rooms);
    handleEvents();
}

// The timed steps stay out of line, so that callgrind can count one alone
// (--toggle-collect with the function's name).
[[gnu::noinline]] void selectAll()
{
    IObjectEditor::instance()->selectEntities(HomeDocument::current()->entities(), 0);
    handleEvents();
}

[[gnu::noinline]] void deleteSelection()
{
    IObjectEditor::instance()->deleteSelection();
    handleEvents();
}

[[gnu::noinline]] void undo()
{
    ICommandManager::find()->undo();
    handleEvents();
}

[[gnu::noinline]] void redo()
{
    ICommandManager::find()->redo();
    handleEvents();
}

[[gnu::noinline]] void newPlan()
{
    HomeDocument::current()->clear();
    handleEvents();
}

void BM_SelectAll(benchmark::State& state)
{
    buildPlan(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        IObjectEditor::instance()->selectEntity(nullptr, 0);
        handleEvents();
        state.ResumeTiming();
        selectAll();
    }
}

void BM_DeleteAll(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        buildPlan(int(state.range(0)));
        selectAll();
        state.ResumeTiming();
        deleteSelection();
    }
}

void BM_UndoDeleteAll(benchmark::State& state)
{
    buildPlan(int(state.range(0)));
    selectAll();
    deleteSelection();
    for (auto _ : state) {
        undo();
        state.PauseTiming();
        redo();
        state.ResumeTiming();
    }
}

void BM_RedoDeleteAll(benchmark::State& state)
{
    buildPlan(int(state.range(0)));
    selectAll();
    deleteSelection();
    for (auto _ : state) {
        state.PauseTiming();
        undo();
        state.ResumeTiming();
        redo();
    }
}

void BM_NewAfterDeleteAll(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        buildPlan(int(state.range(0)));
        selectAll();
        deleteSelection();
        state.ResumeTiming();
        newPlan();
    }
}

} // namespace

// One run at 10,000 rooms: a plan that size is built anew for each.
#define EVERY_SIZE(bench) \
    BENCHMARK(bench)->Arg(100)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond); \
    BENCHMARK(bench)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)
EVERY_SIZE(BM_SelectAll);
EVERY_SIZE(BM_DeleteAll);
EVERY_SIZE(BM_UndoDeleteAll);
EVERY_SIZE(BM_RedoDeleteAll);
EVERY_SIZE(BM_NewAfterDeleteAll);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
