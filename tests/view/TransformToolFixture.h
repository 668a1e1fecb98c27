#pragma once

#include "view/PlacementFixture.h"

#include "support/TestObjects.h"

#include "model/SignalSafer.h"
#include "view/ChildViewEventHandler.h"
#include "view/ResizeObjectHandler.h"
#include "view/RotateObjectHandler.h"

#include <memory>

class HomeDoor;
class HomeObject;
class HomePillar;
class HomeWall;
class IObjectEditor;
class QGraphicsItem;

// The select tool in slot 1 with the resize tool and the rotate tool as its children 1
// and 2, the pictures beside the build's program, and the recording properties panel.
// Entities are selected through the selection editor and dragged with built events.
class TransformToolFixture : public PlacementFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    static HomeObject* addObject(Vec2 position, Vec2 size, float rotation = 0.0f)
    {
        return addTestObject(position, size, rotation);
    }
    static HomePillar* addPillar(Vec2 position, Vec2 size = Vec2(0.4f, 0.4f)) { return addTestPillar(position, size); }
    void select(HomeEntityBase* entity);

    // A wall with a door, a pillar and an object, apart from one another.
    struct Kinds
    {
        HomeWall* wall;
        HomeDoor* door;
        HomePillar* pillar;
        HomeObject* object;
    };
    Kinds addOneOfEachKind();

    // The widget pixel at the middle of a handle or button.
    QPointF pixelOfItem(const QGraphicsItem* item) const;
    QPointF handlePixel(int index) const;
    Vec2 worldAt(QPointF pixel) const;

    void hover(QPointF pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void pressAt(QPointF pixel, Qt::MouseButton button = Qt::LeftButton);
    void dragTo(QPointF pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void releaseAt(QPointF pixel, Qt::MouseButton button = Qt::LeftButton);
    // Press, one move to the end pixel, release there.
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    IObjectEditor* editor = nullptr;
    RecordingPropertyManager* panel = nullptr;
    std::unique_ptr<ResizeObjectHandler> resizer;
    std::unique_ptr<RotateObjectHandler> rotator;
    std::unique_ptr<ChildViewEventHandler> selectTool;
    // Every transformStateChanged, in order.
    std::vector<bool> transformStates;
    SignalConnectionList connections;
};
