/*
 * Sets up a shown 600 × 400 plan view with no current symbol, and drives tools armed in handler
 * slot 1 with mouse and key events built at plan points scaled by 70. The symbol library is
 * registered once per process and shared by every test. Tear-down clears the handlers around two
 * ticks of the deferred queue, so pending work runs and nothing stays armed into the next test.
 */
#include "view/PlacementFixture.h"

#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "support/ElementText.h"
#include "symbols/ISymbolManager.h"

#include <QTest>

void PlacementFixture::SetUp()
{
    PlanViewFixture::SetUp();
    symbols()->setCurrentSymbol(nullptr);
    view->resize(600, 400);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
}

void PlacementFixture::TearDown()
{
    viewService()->clearHandlers();
    // Handlers are cleared both before and after the two ticks, so no tool remains armed once the
    // deferred work has run.
    queue.runTick();
    queue.runTick();
    viewService()->clearHandlers();
    symbols()->setCurrentSymbol(nullptr);
    PlanViewFixture::TearDown();
}

ISymbolManager* PlacementFixture::symbols()
{
    // This static initialiser runs once; it registers a library over the source tree's data folder
    // only if none is registered yet, then returns whichever is registered.
    static ISymbolManager* library = [] {
        if (!findService<ISymbolManager>("ISymbolManager"))
            ServiceRegistry::instance().registerService(new ISymbolManager(QStringLiteral(KAVUDOR_SOURCE_DIR "/data")),
                                                        "ISymbolManager");
        return findService<ISymbolManager>("ISymbolManager");
    }();
    return library;
}

ICommandManager* PlacementFixture::commands()
{
    return ICommandManager::find();
}

void PlacementFixture::arm(IView2DEventHandler* tool)
{
    viewService()->setHandler(tool, 1);
}

QPointF PlacementFixture::pixelOf(Vec2 point) const
{
    const Vec2 pixel = view->mapFromScene(point * 70.0f);
    return QPointF(pixel.x, pixel.y);
}

Vec2 PlacementFixture::pointAt(Vec2 point) const
{
    const QPointF pixel = pixelOf(point);
    // Truncating the pixel to ints and mapping back gives the plan point that a click at
    // pixelOf(point) reports, which can differ slightly from point.
    return view->mapToWorld(int(pixel.x()), int(pixel.y()));
}

void PlacementFixture::moveTo(Vec2 point, Qt::KeyboardModifiers modifiers)
{
    auto event = mouseEvent(QEvent::MouseMove, pixelOf(point), Qt::NoButton, modifiers);
    send(view->viewport(), event.get());
}

void PlacementFixture::press(Vec2 point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    auto down = mouseEvent(QEvent::MouseButtonPress, pixelOf(point), button, modifiers);
    send(view->viewport(), down.get());
    auto up = mouseEvent(QEvent::MouseButtonRelease, pixelOf(point), button, modifiers);
    send(view->viewport(), up.get());
}

void PlacementFixture::keyPress(int key)
{
    auto event = keyEvent(QEvent::KeyPress, key);
    // Key events go to the view itself, while mouse events go to its viewport.
    send(view.get(), event.get());
}

std::string PlacementFixture::savedXml() const
{
    return elementText(document());
}

std::size_t PlacementFixture::doneCount() const
{
    return commands()->doneCommands().size();
}
