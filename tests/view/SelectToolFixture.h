#pragma once

#include "view/PlanViewFixture.h"

#include "support/TestObjects.h"

#include "view/ChildViewEventHandler.h"
#include "view/MoveObjectHandler.h"
#include "view/RectSelectHandler.h"
#include "view/SelectMulObjectHandler.h"

class HomeObject;
class HomePillar;
class HomeText;
class IObjectEditor;
class ICommandManager;

// The select tool with the selection and move children (the handle tools of the
// other slots stay empty) active in slot 1 of a real, shown plan view; events go in
// through the view widget.
class SelectToolFixture : public PlanViewFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The widget pixel of a model point.
    QPoint pixelOf(Vec2 metres);
    void press(QPoint pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton);
    void move(QPoint pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton held = Qt::LeftButton);
    void release(QPoint pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton);
    // Press, one move to the end (when it differs) and release, all with the modifiers.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::vector<HomeEntityBase*> selected() const;
    static HomeObject* addObject(Vec2 position, Vec2 size = Vec2(1.0f, 0.5f)) { return addTestObject(position, size); }
    static HomePillar* addPillar(Vec2 position, Vec2 size = Vec2(0.4f, 0.4f))
    {
        return addTestPillar(position, size);
    }
    static HomeText* addText(Vec2 position, const QString& text = QStringLiteral("客厅"));
    static ICommandManager* commands();

    IObjectEditor* editor = nullptr;
    RecordingPropertyManager* panel = nullptr;
    std::unique_ptr<RectSelectHandler> bandTool;
    std::unique_ptr<SelectMulObjectHandler> clickTool;
    std::unique_ptr<MoveObjectHandler> moveTool;
    std::unique_ptr<ChildViewEventHandler> selectTool;
    // Every transformStateChanged value, in order.
    std::vector<bool> transformStates;
    SignalConnectionList connections;
};
