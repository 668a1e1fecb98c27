// Time per frame of the plan view's scene with a generated plan of about 10,000 entities
// (walls, doors, windows, furniture from the shipped library, pillars and labels),
// rendered offscreen: the whole plan, and a 400 % close-up. Then the PNG export of the
// same plan: its time and how far it raises the process's peak memory.

#include "BenchPlanView.h"
#include "OffscreenBenchMain.h"
#include "PlanGenerator.h"

#include "app/PlanImageExport.h"
#include "view/QHomeScene2D.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

struct Fixture
{
    Fixture()
    {
        view = makeBenchPlanView();
        entities = plangen::buildFurnishedPlan();
        showBenchPlanView(view);
    }
    Home2DView* view;
    int entities = 0;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void renderFrame(benchmark::State& state, int percent, QPointF centreMetres)
{
    Fixture& f = fixture();
    f.view->setZoomPercent(percent);
    f.view->centerOn(centreMetres * 70);
    QImage image(f.view->viewport()->size(), QImage::Format_RGB32);
    f.view->viewport()->render(&image);  // the scene builds its item index on the first paint
    // Through the viewport's own paint event, as the screen is painted.
    for (auto _ : state) {
        f.view->viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["entities"] = f.entities;
    state.counters["sceneItems"] = double(f.view->scene()->items().size());
}

// 160 m across in 1600 by 1000 pixels.
void BM_RenderWholePlan(benchmark::State& state)
{
    const float half = plangen::furnishedRoomsPerSide * plangen::furnishedRoomSize / 2;
    renderFrame(state, 5, QPointF(half, half));
}

void BM_RenderAt400Percent(benchmark::State& state)
{
    renderFrame(state, 400, QPointF(50, 50));
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// 160 m across at 70 pixels per metre: an image of about 11,240 pixels a side.
void BM_ExportPng(benchmark::State& state)
{
    Fixture& f = fixture();
    const BoundingBox2D box = f.view->scene()->planBox();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.png"));
    const double peakBefore = peakMegabytes();
    for (auto _ : state) {
        if (PlanImageExport::exportImage(f.view->scene(), box, path) != PlanImageExport::Result::Written)
            state.SkipWithError("the export failed");
    }
    const QSize size = PlanImageExport::imageSize(box);
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
    state.counters["imageMB"] = double(size.width()) * size.height() * 4 / (1024 * 1024);
    state.counters["peakGrowthMB"] = peakMegabytes() - peakBefore;
    state.counters["fileMB"] = double(QFileInfo(path).size()) / (1024 * 1024);
}

BENCHMARK(BM_RenderWholePlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAt400Percent)->Unit(benchmark::kMillisecond);
// Last, so that its peak memory comes after the frames'.
BENCHMARK(BM_ExportPng)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
