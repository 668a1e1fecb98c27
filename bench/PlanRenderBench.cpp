// Time per frame of the plan view's scene with a generated plan of about 10,000 entities
// (walls, doors, windows, furniture from the shipped library, pillars and labels),
// rendered offscreen: the whole plan, and a 400 % close-up. Then the PNG export of the
// same plan: its time and how far it raises the process's peak memory.

#include "app/ClassRegistration.h"
#include "app/PlanImageExport.h"
#include "model/HomeDocument.h"
#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "symbols/ISymbolManager.h"
#include "symbols/SymbolDefine.h"
#include "view/Home2DView.h"
#include "view/IViewService2D.h"
#include "view/QHomeScene2D.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int roomsPerSide = 40;
constexpr float roomSize = 4.0f;

HomeWall* addWall(Vec2 p1, Vec2 p2, int direction)
{
    auto* wall = new HomeWall();
    wall->setDirection(direction);
    wall->setPosition1(p1, true);
    wall->setPosition2(p2);
    HomeDocument::current()->addEntity(wall);
    return wall;
}

// The shipped library as the build copies it beside the program (build/app/innersymbol).
std::vector<PlanSymbol*> shippedSymbols()
{
    static ISymbolManager library(QCoreApplication::applicationDirPath() + QStringLiteral("/../app"));
    std::vector<PlanSymbol*> symbols;
    for (SymbolDefine* entry : library.symbols())
        if (entry->dxfSymbol() && !entry->dxfSymbol()->boundingBox().isEmpty())
            symbols.push_back(entry->dxfSymbol());
    if (symbols.empty()) {
        std::fprintf(stderr, "The shipped symbol library was not found beside the build's program.\n");
        std::exit(1);
    }
    return symbols;
}

// A room's contents: one piece of furniture in the middle (a second in every fourth
// room), then a pillar in one corner or a label, by turns.
int furnishRoom(int room, Vec2 corner, const std::vector<PlanSymbol*>& symbols)
{
    HomeDocument* document = HomeDocument::current();
    int entities = 0;
    for (int piece = 0; piece < (room % 4 == 0 ? 2 : 1); ++piece) {
        auto* object = new HomeObject(symbols[(room + piece * 7) % symbols.size()]);
        object->setPosition(corner + Vec2(1.4f + piece * 1.4f, 2.0f));
        object->setRotation(float(room % 4) * 90.0f);
        document->addEntity(object);
        ++entities;
    }
    if (room % 2 == 0) {
        auto* pillar = new HomePillar();
        pillar->setPosition(corner + Vec2(0.3f, 0.3f));
        document->addEntity(pillar);
    } else {
        auto* text = new HomeText();
        text->setText(QStringLiteral(u"卧室 %1").arg(room));
        text->setFontSize(0.3f);
        text->setPosition(corner + Vec2(0.3f, 0.3f));
        document->addEntity(text);
    }
    return entities + 1;
}

// A grid of square rooms: every horizontal wall holds a door, every vertical one a window.
int buildPlan()
{
    const std::vector<PlanSymbol*> symbols = shippedSymbols();
    int entities = 0;
    for (int row = 0; row <= roomsPerSide; ++row) {
        for (int col = 0; col < roomsPerSide; ++col) {
            const float x = col * roomSize, y = row * roomSize;
            HomeWall* h = addWall({x, y}, {x + roomSize, y}, HomeWall::Horizontal);
            auto* door = new HomeDoor();
            door->setDoorType((row + col) % 4);
            door->setOpenType(col % 4);
            h->addAttachment(door);
            door->setPosition(1.0f);
            HomeWall* v = addWall({y, x}, {y, x + roomSize}, HomeWall::Vertical);
            auto* window = new HomeWindow();
            window->setOffset(col % 3 == 0 ? 0.3f : 0.0f);
            v->addAttachment(window);
            window->setPosition(1.0f);
            entities += 4;
            if (row < roomsPerSide)
                entities += furnishRoom(row * roomsPerSide + col, Vec2(x, y), symbols);
        }
    }
    return entities;
}

struct Fixture
{
    Fixture()
    {
        ServiceRegistry& registry = ServiceRegistry::instance();
        registry.registerService(new IViewService2D(), "IViewService2D");
        registry.registerService(new ICommandManager(), "ICommandManager");
        registry.registerService(new I2DSceneManager(), "I2DSceneManager");
        view = new Home2DView();
        HomeDocument::newDocument();
        entities = buildPlan();
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(1600, 1000);
        view->show();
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
    const float half = roomsPerSide * roomSize / 2;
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
    const BoundingBox2D box = HomeDocument::current()->contentsRect();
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerAllClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
