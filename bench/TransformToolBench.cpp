// One mouse move of a resize and of a rotation of a piece of furniture, through the plan
// view's event path, on the furnished plan of about 10,000 entities: the tool's step, the
// entity's change and every item and overlay that follows it. The aim: each step fits
// ten times into a 60 Hz frame (under 1.6 ms).

#include "BenchPlanView.h"
#include "OffscreenBenchMain.h"
#include "PlanGenerator.h"

#include "model/AppFiles.h"
#include "view/ChildViewEventHandler.h"
#include "view/QGraphicsPixmapButton.h"
#include "view/ResizeObjectHandler.h"
#include "view/RotateObjectHandler.h"

#include <benchmark/benchmark.h>

#include <QGraphicsRectItem>

namespace {

struct Fixture
{
    Fixture()
    {
        // The rotate tool's pictures as the build puts them beside the program.
        setAppDirForTest(QCoreApplication::applicationDirPath() + QStringLiteral("/../app"));
        view = makeBenchPlanView();
        entities = plangen::buildFurnishedPlan();
        showBenchPlanView(view);
        // The tools follow the selection editor from their construction.
        resizer = new ResizeObjectHandler();
        rotator = new RotateObjectHandler();
        selectTool.setChild(resizer, 1);
        selectTool.setChild(rotator, 2);
        IViewService2D::instance()->setHandler(&selectTool, 1);

        // The furniture of a room in the middle of the plan, seen at 100 %.
        const float middle = plangen::furnishedRoomsPerSide / 2 * plangen::furnishedRoomSize;
        object = I2DSceneManager::find()->entityAt(Vec2(middle + 1.4f, middle + 2.0f), 8);
        if (!object) {
            std::fprintf(stderr, "No furniture found in the middle of the plan.\n");
            std::exit(1);
        }
        view->setZoomPercent(100);
        view->centerOn(object->outline().origin.toScenePoint());
        IObjectEditor::instance()->selectEntity(object, 0);
        QApplication::processEvents();
    }

    QPointF pixelOf(const QGraphicsItem* item) const
    {
        const Vec2 pixel = view->mapFromScene(Vec2(item->mapToScene(item->boundingRect().center())));
        return QPointF(pixel.x, pixel.y);
    }

    Home2DView* view;
    ChildViewEventHandler selectTool{6};
    ResizeObjectHandler* resizer = nullptr;
    RotateObjectHandler* rotator = nullptr;
    HomeEntityBase* object = nullptr;
    int entities = 0;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Presses on the item, then times moves between two pixels near it; the release comes
// back to the press pixel and the step, if any, is undone.
void dragSteps(benchmark::State& state, const QGraphicsItem* item, QPointF away)
{
    Fixture& f = fixture();
    const QPointF press = f.pixelOf(item);
    sendBenchMouse(f.view, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    if (!f.resizer->isDragging() && !f.rotator->isDragging()) {
        state.SkipWithError("the press started no drag");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const QPointF to = press + away * ((step++ & 1) ? 1.0 : 0.5);
        sendBenchMouse(f.view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    }
    sendBenchMouse(f.view, QEvent::MouseButtonRelease, press + away, Qt::LeftButton, Qt::NoButton);
    if (!ICommandManager::find()->doneCommands().empty())
        ICommandManager::find()->undo();
    state.counters["entities"] = f.entities;
}

void BM_ResizeStep(benchmark::State& state)
{
    dragSteps(state, fixture().resizer->handle(1), QPointF(30, 20));
}

void BM_RotateStep(benchmark::State& state)
{
    dragSteps(state, fixture().rotator->rotateButton(), QPointF(60, 40));
}

BENCHMARK(BM_ResizeStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotateStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
