/*
 * Sets up a placement view whose slot holds a six-slot select tool, with the resize tool and the
 * rotate tool as its children 1 and 2. The fixture points the program folder at this test process
 * so pictures load, resets the recording properties panel, and logs every transform state change.
 * Helpers build one of each kind of entity, find handle pixels, and send hover, press, drag and
 * release events to the viewport. TearDown deselects and clears handlers and commands before
 * destroying the tools it created.
 */
#include "view/TransformToolFixture.h"

#include "model/AppFiles.h"
#include "model/HomeDoor.h"
#include "model/HomeWall.h"
#include "model/ICommandManager.h"
#include "support/TestProgramFolder.h"
#include "view/IObjectEditor.h"

#include <QGraphicsItem>

void TransformToolFixture::SetUp()
{
    PlacementFixture::SetUp();
    setAppDirForTest(TestProgramFolder::ofThisProcess().path());
    panel = recordingPropertyManager();
    *panel = RecordingPropertyManager();
    editor = IObjectEditor::instance();
    connections.connectFunction(editor->transformStateChanged, [this](bool running) {
        transformStates.push_back(running);
    });
    resizer = std::make_unique<ResizeObjectHandler>();
    rotator = std::make_unique<RotateObjectHandler>();
    selectTool = std::make_unique<ChildViewEventHandler>(6);
    selectTool->setChild(resizer.get(), 1);
    selectTool->setChild(rotator.get(), 2);
    arm(selectTool.get());
}

void TransformToolFixture::TearDown()
{
    // Deselecting first lets the tools drop their handles while they still exist.
    editor->selectEntity(nullptr, 0);
    viewService()->clearHandlers();
    // Commands may point to entities and tools, so they are cleared before those go.
    commands()->clear();
    connections.disconnectAll();
    // The parent goes before its children.
    selectTool.reset();
    rotator.reset();
    resizer.reset();
    setAppDirForTest(QString());
    PlacementFixture::TearDown();
}

TransformToolFixture::Kinds TransformToolFixture::addOneOfEachKind()
{
    // The wall runs from (1, 1) to (6, 1) and is 0.2 m thick. The door sits 2 m along it, and the
    // pillar and object stand clear of the wall.
    HomeWall* wall = addWall(Vec2(1, 1), Vec2(6, 1), HomeWall::Horizontal, 0.2f);
    auto* door = new HomeDoor();
    wall->addAttachment(door);
    door->setPosition(2.0f);
    return {wall, door, addPillar(Vec2(3, 4)), addObject(Vec2(4, 3), Vec2(1, 0.5f))};
}

void TransformToolFixture::select(HomeEntityBase* entity)
{
    editor->selectEntity(entity, 0);
}

QPointF TransformToolFixture::pixelOfItem(const QGraphicsItem* item) const
{
    // Uses the centre of the item's bounding rectangle, mapped to the scene, so rotated or offset
    // handles still give their middle.
    const QPointF centre = item->mapToScene(item->boundingRect().center());
    const Vec2 pixel = view->mapFromScene(Vec2(centre));
    return QPointF(pixel.x, pixel.y);
}

QPointF TransformToolFixture::handlePixel(int index) const
{
    return pixelOfItem(resizer->handle(index));
}

Vec2 TransformToolFixture::worldAt(QPointF pixel) const
{
    // Truncates the fractional pixel to whole pixels before mapping back to the world.
    return view->mapToWorld(int(pixel.x()), int(pixel.y()));
}

void TransformToolFixture::hover(QPointF pixel, Qt::KeyboardModifiers modifiers)
{
    // Sent with no button held, so tools see it as a hover and not as a drag.
    auto event = mouseEvent(QEvent::MouseMove, pixel, Qt::NoButton, modifiers);
    send(view->viewport(), event.get());
}

void TransformToolFixture::pressAt(QPointF pixel, Qt::MouseButton button)
{
    auto event = mouseEvent(QEvent::MouseButtonPress, pixel, button);
    send(view->viewport(), event.get());
}

void TransformToolFixture::dragTo(QPointF pixel, Qt::KeyboardModifiers modifiers)
{
    auto event = mouseEvent(QEvent::MouseMove, pixel, Qt::LeftButton, modifiers);
    send(view->viewport(), event.get());
}

void TransformToolFixture::releaseAt(QPointF pixel, Qt::MouseButton button)
{
    auto event = mouseEvent(QEvent::MouseButtonRelease, pixel, button);
    send(view->viewport(), event.get());
}

void TransformToolFixture::drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers)
{
    // Always sends the move, even when the end equals the start.
    pressAt(from);
    dragTo(to, modifiers);
    releaseAt(to);
}
