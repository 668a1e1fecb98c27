// One mouse move of the select tool on a plan of 10,000 joined walls (2,500 rooms,
// each with a door and a window) and 100 furniture objects, in the real plan view: a
// rubber band growing over the plan, and a selection of 100 objects being dragged
// (each move sets every position, unites the outlines and tries the snap against
// every wall). The aim: a move fits ten times into a 60 Hz frame (under 1.6 ms).
#include "PlanGenerator.h"

#include "app/ClassRegistration.h"
#include "model/HomeObject.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "view/ChildViewEventHandler.h"
#include "view/Home2DView.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"
#include "view/MoveObjectHandler.h"
#include "view/RectSelectHandler.h"
#include "view/SelectMulObjectHandler.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

namespace {

constexpr int roomColumns = 50;
constexpr int rooms = 2500;
constexpr float roomSize = 3.0f;
constexpr float roomPitch = 3.5f;
constexpr int movedObjects = 100;

struct Fixture
{
    Fixture()
    {
        ServiceRegistry& registry = ServiceRegistry::instance();
        registry.registerService(new IViewService2D(), "IViewService2D");
        registry.registerService(new ICommandManager(), "ICommandManager");
        registry.registerService(new I2DSceneManager(), "I2DSceneManager");
        registry.registerService(new IObjectEditor(), "IObjectEditor");
        view = new Home2DView();
        view->resize(1600, 1000);
        HomeDocument::newDocument();
        for (int i = 0; i < rooms; ++i)
            plangen::addRoom(Vec2(float(i % roomColumns) * roomPitch, float(i / roomColumns) * roomPitch), roomSize);
        // One object in the middle of each of the first 100 rooms.
        for (int i = 0; i < movedObjects; ++i) {
            auto* object = new HomeObject();
            object->setScale(Vec2(1.0f, 0.6f));
            object->setPosition(Vec2(float(i % roomColumns) * roomPitch, float(i / roomColumns) * roomPitch)
                                + Vec2(roomSize / 2, roomSize / 2));
            HomeDocument::current()->addEntity(object);
            objects.push_back(object);
        }
        bandTool = new RectSelectHandler();
        clickTool = new SelectMulObjectHandler();
        moveTool = new MoveObjectHandler();
        selectTool = new ChildViewEventHandler(6);
        selectTool->setChild(bandTool, 3);
        selectTool->setChild(clickTool, 4);
        selectTool->setChild(moveTool, 5);
        IViewService2D::instance()->setHandler(selectTool, 1);
    }

    QPoint pixelOf(Vec2 metres) const
    {
        const Vec2 pixel = view->mapFromScene(metres * 70);
        return QPoint(int(pixel.x), int(pixel.y));
    }

    void send(QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, p, p, type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }

    Home2DView* view;
    std::vector<HomeObject*> objects;
    RectSelectHandler* bandTool;
    SelectMulObjectHandler* clickTool;
    MoveObjectHandler* moveTool;
    ChildViewEventHandler* selectTool;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// A band started in the corridor between two rooms swings between two sizes.
void BM_RubberBandMoveStep(benchmark::State& state)
{
    Fixture& f = fixture();
    const QPoint start = f.pixelOf(Vec2(roomSize + 0.25f, roomSize + 0.25f));
    f.send(QEvent::MouseButtonPress, start);
    int step = 0;
    for (auto _ : state)
        f.send(QEvent::MouseMove, start + ((step++ & 1) ? QPoint(400, 300) : QPoint(420, 310)));
    f.send(QEvent::MouseButtonRelease, start + QPoint(420, 310));
    state.counters["selected"] = double(IObjectEditor::instance()->selection().size());
    state.counters["entities"] = double(HomeDocument::current()->entities().size());
}
BENCHMARK(BM_RubberBandMoveStep)->Unit(benchmark::kMicrosecond);

// The hundred objects are selected and dragged by the first one, a pixel back and forth.
void BM_MoveHundredObjectsStep(benchmark::State& state)
{
    Fixture& f = fixture();
    IObjectEditor::instance()->selectEntities(
        std::vector<HomeEntityBase*>(f.objects.begin(), f.objects.end()), 0);
    const QPoint start = f.pixelOf(f.objects.front()->position());
    f.send(QEvent::MouseButtonPress, start);
    int step = 0;
    for (auto _ : state)
        f.send(QEvent::MouseMove, start + ((step++ & 1) ? QPoint(1, 0) : QPoint(2, 1)));
    f.send(QEvent::MouseButtonRelease, start + QPoint(2, 1));
    state.counters["moved"] = double(IObjectEditor::instance()->selection().size());
    state.counters["entities"] = double(HomeDocument::current()->entities().size());
}
BENCHMARK(BM_MoveHundredObjectsStep)->Unit(benchmark::kMicrosecond);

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
