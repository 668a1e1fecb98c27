#pragma once

#include "view/IViewService2D.h"
#include "view/PlanViewFixture.h"

#include <string>

class ICommandManager;
class ISymbolManager;

// A shown plan view whose tools are armed in slot 1 and driven with built events at
// plan points; the symbol library over the built-in symbols is registered too.
class PlacementFixture : public PlanViewFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    static ISymbolManager* symbols();
    static ICommandManager* commands();

    void arm(IView2DEventHandler* tool);
    // The widget pixel nearest to a plan point, and the plan point that pixel stands for.
    QPointF pixelOf(Vec2 point) const;
    Vec2 pointAt(Vec2 point) const;
    void moveTo(Vec2 point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void press(Vec2 point, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void keyPress(int key);
    // The plan as a save writes it.
    std::string savedXml() const;
    std::size_t doneCount() const;

    TestDeferredQueue queue;
};
