/*
 * Builds a shown plan view whose slot 1 holds a six-slot select tool, with the band, click and
 * move tools in children 3, 4 and 5. It also supplies helpers that turn model metres into widget
 * pixels and send mouse and key events through the real widgets. SetUp wires the tools into slot 1
 * and records every transform state change. TearDown unwires them in reverse order and restores
 * the shared editor's type filter.
 */
#include "view/SelectToolFixture.h"

#include "model/HomeText.h"
#include "model/ICommandManager.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"
#include "view/SelectionRecord.h"

#include <QGraphicsScene>
#include <QTest>

void SelectToolFixture::SetUp()
{
    // The base setup creates the view and document that everything below uses.
    PlanViewFixture::SetUp();
    panel = recordingPropertyManager();
    editor = IObjectEditor::instance();
    // The editor instance outlives each test, so the filter is reset here and again in TearDown.
    editor->setTypeFilter(65535);
    // A fixed scene rectangle keeps the pixel mapping still while items come and go.
    view->setSceneRect(0, 0, 700, 500);
    view->resize(800, 600);
    // The view is shown and exposed before any event is sent, so mapFromScene and viewport
    // delivery act as they would on screen.
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    bandTool = std::make_unique<RectSelectHandler>();
    clickTool = std::make_unique<SelectMulObjectHandler>();
    moveTool = std::make_unique<MoveObjectHandler>();
    // Six child slots; 0 to 2 stay empty, and the band, click and move tools follow in that order.
    selectTool = std::make_unique<ChildViewEventHandler>(6);
    selectTool->setChild(bandTool.get(), 3);
    selectTool->setChild(clickTool.get(), 4);
    selectTool->setChild(moveTool.get(), 5);
    viewService()->setHandler(selectTool.get(), 1);
    connections.connectFunction(editor->transformStateChanged, [this](bool running) {
        transformStates.push_back(running);
    });
}

void SelectToolFixture::TearDown()
{
    // The select tool leaves slot 1 before it and its children are destroyed, so the view service
    // is not left holding freed handlers.
    viewService()->setHandler(nullptr, 1);
    connections.disconnectAll();
    // The parent goes before the children it points to.
    selectTool.reset();
    moveTool.reset();
    clickTool.reset();
    bandTool.reset();
    editor->setTypeFilter(65535);
    PlanViewFixture::TearDown();
}

QPoint SelectToolFixture::pixelOf(Vec2 metres)
{
    // 70 scene units per metre. The result is truncated toward zero to whole pixels, so a point
    // can land up to one pixel short.
    const Vec2 pixel = view->mapFromScene(metres * 70.0f);
    return QPoint(int(pixel.x), int(pixel.y));
}

void SelectToolFixture::press(QPoint pixel, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    auto event = mouseEvent(QEvent::MouseButtonPress, pixel, button, modifiers);
    send(view->viewport(), event.get());
}

void SelectToolFixture::move(QPoint pixel, Qt::KeyboardModifiers modifiers, Qt::MouseButton held)
{
    auto event = mouseEvent(QEvent::MouseMove, pixel, held, modifiers);
    send(view->viewport(), event.get());
}

void SelectToolFixture::release(QPoint pixel, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    auto event = mouseEvent(QEvent::MouseButtonRelease, pixel, button, modifiers);
    send(view->viewport(), event.get());
}

// The move is sent only when the end differs from the start, so a drag to the same point is a
// plain click.
void SelectToolFixture::drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    press(from, modifiers);
    if (to != from)
        move(to, modifiers);
    release(to, modifiers);
}

void SelectToolFixture::pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    auto event = keyEvent(QEvent::KeyPress, key, modifiers);
    // Keys go to the view widget itself, not to its viewport.
    send(view.get(), event.get());
}

std::vector<HomeEntityBase*> SelectToolFixture::selected() const
{
    std::vector<HomeEntityBase*> entities;
    // Entities come out in the editor's selection order, which the table rows compare against.
    for (const SelectionRecord* record : editor->selection())
        entities.push_back(record->entity());
    return entities;
}

HomeText* SelectToolFixture::addText(Vec2 position, const QString& text)
{
    auto* label = new HomeText();
    label->setText(text);
    label->setPosition(position);
    HomeDocument::current()->addEntity(label);
    return label;
}

ICommandManager* SelectToolFixture::commands()
{
    return ICommandManager::find();
}
