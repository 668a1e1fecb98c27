/*
 * Exercises the plan editor singleton's selection, hover and notice behaviour against a live
 * scene. Tests select entities through selectEntity and selectEntities, then inspect the
 * SelectionRecord list, the marker rectangles and axes arrows in the scene, the sizes announced on
 * selectionChanged and what the recording properties panel was asked to show. Entities leave
 * through the Departure table's three routes, to check that the selection and hover drop them.
 * Editing calls such as deleteSelection and moveSelectionToTop are checked through the shared
 * command stack as single undo steps. The fixture's TearDown clears the document and then requires
 * an empty selection, no arrows and no markers, so every test must leave the editor tidy.
 */
#include "view/PlanViewFixture.h"

#include "model/CreateEntityCommand.h"
#include "model/DeleteEntityCommand.h"
#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomeText.h"
#include "model/HomeWall.h"
#include "model/ICommandManager.h"
#include "model/MultipleCommand.h"
#include "model/PropertyModifyCommand.h"
#include "view/IObjectEditor.h"
#include "view/PlanColors.h"
#include "view/QGraphicsArrow.h"
#include "view/QOpTip.h"
#include "view/ResizeObjectHandler.h"
#include "view/SelectionRecord.h"

#include "support/TestObjects.h"
#include "support/TestWalls.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QPen>
#include <QTest>

#include <functional>

namespace {

ICommandManager* commands()
{
    // Looks up the command manager registered for the run; tests count its done commands to check
    // how many undo steps an editing call made.
    return ICommandManager::find();
}

// The ways an entity leaves the plan while it is selected or hovered.
struct Departure
{
    // Printed with each failing expectation so the route that failed is visible.
    const char* name;
    // Takes the entity off the plan; each test applies it to an entity that is selected or hovered
    // and expects the editor to drop it.
    std::function<void(HomeEntityBase*)> apply;
};

const Departure departures[] = {
    {"undone creation",
     [](HomeEntityBase* e) {
         // The stack records the command without running it, as a later test's comment says, so
         // the following undo reverses a creation that already happened and takes the entity back
         // off the plan.
         commands()->push(new CreateEntityCommand(e));
         commands()->undo();
     }},
    {"deactivated by another path", [](HomeEntityBase* e) { e->setActive(false); }},
    {"destroyed", [](HomeEntityBase* e) { e->destroy(); }},
};

// Runs before any test registers the properties panel stand-in, as at start-up.
TEST(IObjectEditorWithoutPanelTest, SelectsAndDeletesWithNoPropertiesPanel)
{
    // Only meaningful while no property manager is registered; once a fixture test earlier in the
    // same process has registered the recording panel, this test skips.
    if (IPropertyManager::find())
        GTEST_SKIP() << "a properties panel is registered already in this run";
    viewService();
    HomeDocument::current()->clear();
    IObjectEditor* editor = IObjectEditor::instance();
    HomeObject* object = addTestObject(Vec2(1, 1));
    editor->selectEntity(object, 0);
    ASSERT_EQ(editor->selection().size(), 1u);
    // With no panel to update, deleting must still empty the selection and deactivate the object.
    editor->deleteSelection();
    EXPECT_TRUE(editor->selection().empty());
    EXPECT_FALSE(object->isActive());
    HomeDocument::current()->clear();
}

TEST(IObjectEditorWithoutPanelTest, TypeFilterStartsWithEveryKind)
{
    viewService();
    IObjectEditor fresh;
    EXPECT_EQ(fresh.typeFilter(), 65535u);
    // Constructing a second editor must not replace the registered instance that every other test
    // reaches through instance().
    EXPECT_NE(IObjectEditor::instance(), &fresh) << "the registered editor stays the one instance";
}

class IObjectEditorTest : public PlanViewFixture
{
protected:
    void SetUp() override
    {
        PlanViewFixture::SetUp();
        // The recording panel logs every show request in shown; clearing it first means each test
        // sees only its own entries.
        panel = recordingPropertyManager();
        panel->shown.clear();
        editor = IObjectEditor::instance();
        // Every selectionChanged announcement appends the size of the selection it carries, so a
        // test reads the sequence of sizes, for example {1, 2, 1, 0} for select, add, toggle off,
        // clear.
        changes.connectFunction(editor->selectionChanged,
                                [this](IObjectEditor*, std::vector<SelectionRecord*>* records) {
                                    changedSizes.push_back(records->size());
                                });
    }

    void TearDown() override
    {
        // Hover is hidden first; clearing the document must then by itself leave no selection,
        // arrows or markers, which the checks below enforce after every test.
        editor->hideHover();
        document()->clear();
        EXPECT_TRUE(editor->selection().empty()) << "clearing the document empties the selection";
        EXPECT_TRUE(itemsOf<QGraphicsArrow>().empty());
        EXPECT_EQ(markerCount(), 0u);
        PlanViewFixture::TearDown();
    }

    std::vector<HomeEntityBase*> selectedEntities() const
    {
        // Entities in selection order, for comparing against an expected list.
        std::vector<HomeEntityBase*> entities;
        for (const SelectionRecord* record : editor->selection())
            entities.push_back(record->entity());
        return entities;
    }

    std::size_t markerCount()
    {
        // Counts rectangles at the overlay z of 9999, leaving out tips, which are rectangle items
        // as well; other rectangles at that z, such as resize handles, are counted too.
        std::size_t count = 0;
        for (QGraphicsRectItem* item : itemsOf<QGraphicsRectItem>())
            count += item->zValue() == 9999.0 && !dynamic_cast<QOpTip*>(item) ? 1 : 0;
        return count;
    }

    // The records that carry axes, by their place in the selection.
    std::vector<std::size_t> recordsWithAxes() const
    {
        std::vector<std::size_t> places;
        for (std::size_t i = 0; i < editor->selection().size(); ++i)
            if (editor->selection()[i]->axes())
                places.push_back(i);
        return places;
    }

    IObjectEditor* editor = nullptr;
    RecordingPropertyManager* panel = nullptr;
    SignalConnectionList changes;
    // Sizes from each selectionChanged, in order; tests clear it to count only what follows their
    // setup.
    std::vector<std::size_t> changedSizes;
};

TEST_F(IObjectEditorTest, OneSelectedEntityGetsMarkerAndAxes)
{
    HomeWall* wall = addWall(Vec2(1, 1), Vec2(4, 1), 1, 0.2f);
    editor->selectEntity(wall, 0);

    ASSERT_EQ(editor->selection().size(), 1u);
    const SelectionRecord* record = editor->selection().front();
    EXPECT_EQ(record->entity(), wall);
    EXPECT_TRUE(editor->isSelected(wall));
    // The marker is an outline only: a 2-pixel highlight pen with mitred corners and no fill, at
    // the overlay z.
    QGraphicsRectItem* marker = record->marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->scene(), scene());
    EXPECT_EQ(marker->zValue(), 9999.0);
    EXPECT_EQ(marker->pen().color(), highlightColor);
    EXPECT_EQ(marker->pen().widthF(), 2.0);
    EXPECT_EQ(marker->pen().joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(marker->brush().style(), Qt::NoBrush);

    // Only the first record carries axes: a red arrow at the outline's origin with one green child
    // arrow.
    QGraphicsArrow* axes = record->axes();
    ASSERT_NE(axes, nullptr);
    EXPECT_EQ(axes->scene(), scene());
    EXPECT_EQ(axes->zValue(), 11000.0);
    EXPECT_EQ(axes->color(), QColor(255, 0, 0));
    EXPECT_EQ(axes->pos(), wall->outline().origin.toScenePoint());
    std::vector<QGraphicsArrow*> children;
    for (QGraphicsItem* child : axes->childItems())
        if (auto* arrow = dynamic_cast<QGraphicsArrow*>(child))
            children.push_back(arrow);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->color(), QColor(0, 255, 0));
    EXPECT_FLOAT_EQ(float(children[0]->rotation()), 270.0f) << "the green arrow points up the screen";

    // Exactly one announcement, of size 1, and the panel shows the lone selected wall.
    EXPECT_EQ(changedSizes, std::vector<std::size_t>{1});
    ASSERT_FALSE(panel->shown.empty());
    EXPECT_EQ(panel->shown.back().entity, wall);
}

TEST_F(IObjectEditorTest, CtrlAddsAndTogglesWhileTheAxesStayOnTheFirst)
{
    HomeWall* wall = addWall(Vec2(1, 1), Vec2(4, 1), 1);
    HomeObject* object = addTestObject(Vec2(2, 3));

    // Mode 0 replaces the selection, 1 adds to it and 2 toggles the entity, as the steps below
    // show.
    editor->selectEntity(wall, 0);
    QGraphicsArrow* firstAxes = editor->selection().front()->axes();
    editor->selectEntity(object, 1);
    EXPECT_EQ(selectedEntities(), (std::vector<HomeEntityBase*>{wall, object}));
    EXPECT_EQ(editor->selection().front()->axes(), firstAxes);
    EXPECT_EQ(recordsWithAxes(), std::vector<std::size_t>{0});
    EXPECT_EQ(markerCount(), 2u);
    EXPECT_EQ(panel->shown.back().entity, nullptr) << "two selected: the panel is cleared";

    // Toggling the first entity off takes its axes with it; the remaining record gets none, so no
    // arrow is left in the scene.
    editor->selectEntity(wall, 2);
    EXPECT_EQ(selectedEntities(), std::vector<HomeEntityBase*>{object});
    EXPECT_TRUE(recordsWithAxes().empty()) << "the second record never gets axes";
    EXPECT_TRUE(itemsOf<QGraphicsArrow>().empty());
    EXPECT_EQ(markerCount(), 1u);
    EXPECT_EQ(panel->shown.back().entity, object);

    // A null entity with mode 0 empties the selection; the four announced sizes are 1, 2, 1 and 0.
    editor->selectEntity(nullptr, 0);
    EXPECT_TRUE(editor->selection().empty());
    EXPECT_EQ(markerCount(), 0u);
    EXPECT_EQ(changedSizes, (std::vector<std::size_t>{1, 2, 1, 0}));
}

TEST_F(IObjectEditorTest, BandOfThreeGivesAxesToTheFirstAndAddsWithoutRemoving)
{
    HomeObject* a = addTestObject(Vec2(1, 1));
    HomeObject* b = addTestObject(Vec2(3, 1));
    HomeObject* c = addTestObject(Vec2(5, 1));
    HomeObject* d = addTestObject(Vec2(7, 1));

    editor->selectEntity(d, 0);
    // A band in mode 0 replaces the earlier selection of d and keeps the given order b, a, c; the
    // axes go to b, the first.
    editor->selectEntities({b, a, c}, 0);
    EXPECT_EQ(selectedEntities(), (std::vector<HomeEntityBase*>{b, a, c}));
    EXPECT_EQ(recordsWithAxes(), std::vector<std::size_t>{0});

    // Mode 2 with a band adds d, skips the null and leaves the already selected c in place rather
    // than toggling it off, so the size grows from 3 to 4.
    editor->selectEntities({c, nullptr, d}, 2);
    EXPECT_EQ(selectedEntities(), (std::vector<HomeEntityBase*>{b, a, c, d}));
    EXPECT_EQ(recordsWithAxes(), std::vector<std::size_t>{0});
    EXPECT_EQ(markerCount(), 4u);
    EXPECT_EQ(changedSizes, (std::vector<std::size_t>{1, 3, 4}));
}

// The markers are the children of one item of their scene that draws nothing, stacked
// with the overlays above the plan, in selection order. It stays for later selections
// and through New; a view made anew gets its own, which goes with that view's scene.
TEST_F(IObjectEditorTest, MarkersAreChildrenOfOneLayerAboveThePlan)
{
    HomeWall* wall = addWall(Vec2(1, 1), Vec2(4, 1), 1);
    HomeObject* first = addTestObject(Vec2(2, 3));
    HomeObject* last = addTestObject(Vec2(5, 3));
    editor->selectEntities({first, wall, last}, 0);
    const auto markers = [this] {
        std::vector<QGraphicsItem*> found;
        for (const SelectionRecord* record : editor->selection())
            found.push_back(record->marker());
        return found;
    };
    // Every marker shares the parent of the first one, checked below against the layer's children.
    QGraphicsItem* layer = markers().front()->parentItem();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->scene(), scene());
    EXPECT_EQ(layer->parentItem(), nullptr);
    EXPECT_EQ(layer->zValue(), 9999.0) << "with the overlays, above every entity";
    EXPECT_TRUE(layer->flags() & QGraphicsItem::ItemHasNoContents);
    const QList<QGraphicsItem*> children = layer->childItems();
    EXPECT_EQ(std::vector<QGraphicsItem*>(children.begin(), children.end()), markers()) << "in selection order";

    // Emptying the selection removes the markers but keeps the layer for reuse.
    editor->selectEntity(nullptr, 0);
    EXPECT_TRUE(layer->childItems().isEmpty());
    editor->selectEntity(wall, 0);
    EXPECT_EQ(markers().front()->parentItem(), layer) << "a later selection";
    document()->clear();
    HomeObject* fresh = addTestObject(Vec2(1, 1));
    editor->selectEntity(fresh, 0);
    EXPECT_EQ(markers().front()->parentItem(), layer) << "after New";

    {
        // A second view has its own scene; selecting again puts the marker in that scene's layer.
        Home2DView other;
        editor->selectEntity(fresh, 0);
        QGraphicsItem* otherLayer = markers().front()->parentItem();
        ASSERT_NE(otherLayer, nullptr);
        EXPECT_EQ(otherLayer->scene(), other.scene());
    }
    // Leaving the block destroyed the view and its scene, which deleted the marker; the record
    // then reports null instead of a dangling pointer.
    EXPECT_EQ(markers().front(), nullptr) << "its scene deleted it";
    editor->selectEntity(nullptr, 0);
}

TEST_F(IObjectEditorTest, MarkerFollowsTheOutline)
{
    struct Row { Vec2 position, size; float rotation; QPointF pos; QRectF rect; };
    // Plan units map to 70 scene units: position (2, 1) lands at (140, 70) and (0, -1) at (0,
    // -70). The rect is about the scaled size, 70 by 35 for the first row, grown to whole units as
    // 71 by 36.
    const Row rows[] = {
        {{2, 1}, {1, 0.5f}, 0, {140, 70}, {-35, -18, 71, 36}},
        {{0, -1}, {2, 1}, 30, {0, -70}, {-70, -35.5, 141, 71}},
    };
    for (const Row& row : rows) {
        // Created away from its final place, selected, then moved: the marker and axes must follow
        // the position change, including its rotation.
        HomeObject* object = addTestObject(Vec2(9, 9), row.size, row.rotation);
        editor->selectEntity(object, 0);
        object->setPosition(row.position);
        const SelectionRecord* record = editor->selection().front();
        EXPECT_EQ(record->marker()->pos(), row.pos);
        expectRect(record->marker()->rect(), row.rect, "marker");
        EXPECT_NEAR(record->marker()->rotation(), row.rotation, 1e-3);
        EXPECT_EQ(record->axes()->pos(), row.pos);
        EXPECT_NEAR(record->axes()->rotation(), row.rotation, 1e-3);
    }
}

TEST_F(IObjectEditorTest, DeletionIsOneUndoStepAndUndoDoesNotSelectAgain)
{
    HomeObject* a = addTestObject(Vec2(1, 1));
    HomeObject* b = addTestObject(Vec2(3, 1));
    HomeObject* kept = addTestObject(Vec2(5, 1));
    editor->selectEntity(a, 0);
    editor->selectEntity(b, 1);
    // A hovered entity that is not selected must still lose its hover when the selection is
    // deleted.
    editor->showHover(kept, scene());
    changedSizes.clear();
    bool activeWhenAnnounced = false;
    // Checks that the announcement happens while both selected entities are still active.
    SignalSafer<void(IObjectEditor*, std::vector<SelectionRecord*>*)> watch;
    watch.connectFunction(editor->selectionChanged, [&](IObjectEditor*, std::vector<SelectionRecord*>*) {
        activeWhenAnnounced = a->isActive() && b->isActive();
    });

    editor->deleteSelection();
    EXPECT_EQ(changedSizes, std::vector<std::size_t>{0});
    EXPECT_TRUE(activeWhenAnnounced) << "the change is announced before the entities go";
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(b->isActive());
    EXPECT_TRUE(kept->isActive());
    EXPECT_EQ(markerCount(), 0u);
    EXPECT_EQ(editor->hoveredEntity(), nullptr);
    EXPECT_FALSE(editor->hoverOutline()->isVisible());
    EXPECT_EQ(panel->shown.back().entity, nullptr);
    ASSERT_EQ(commands()->doneCommands().size(), 1u);
    // Deleting two entities makes one MultipleCommand holding one child for each.
    auto* step = dynamic_cast<MultipleCommand*>(commands()->doneCommands().back());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->children().size(), 2u);

    // Undo brings the entities back but leaves the selection empty.
    commands()->undo();
    EXPECT_TRUE(a->isActive());
    EXPECT_TRUE(b->isActive());
    EXPECT_TRUE(editor->selection().empty());
    commands()->redo();
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(b->isActive());

    // With nothing selected, no command is pushed.
    editor->deleteSelection();
    EXPECT_EQ(commands()->doneCommands().size(), 1u) << "an empty selection deletes nothing";
}

// Two objects at z offset 0 are selected; the others stay where they are.
TEST_F(IObjectEditorTest, TopAndBottomStackTheSelectionInOrderAsOneUndoStep)
{
    struct Row { const char* name; bool toTop; float otherObject; float text; float first, second; };
    // For top, the highest z among other entities of the objects' layer is the other object's 0.5,
    // so the selection goes to 0.5 + 1e-6 and 0.5 + 2e-6 in selection order; the wall at 9 is in
    // another layer and is ignored. Bottom mirrors this below -0.5, and in the third row the text
    // at 0.7 is highest, giving 0.700001 and 0.700002.
    const Row rows[] = {
        {"top", true, 0.5f, -3, 0.500001f, 0.500002f},
        {"bottom", false, -0.5f, 3, -0.500001f, -0.500002f},
        {"texts share the objects' layer", true, 0.5f, 0.7f, 0.700001f, 0.700002f},
    };
    for (const Row& row : rows) {
        // Each row starts from an empty document and empty history; first and second start at z
        // offset 0.
        document()->clear();
        HomeObject* first = addTestObject(Vec2(1, 1));
        HomeObject* second = addTestObject(Vec2(3, 1));
        addTestObject(Vec2(5, 1))->setZOffset(row.otherObject);
        auto* text = new HomeText();
        text->setZOffset(row.text);
        document()->addEntity(text);
        addWall(Vec2(0, 5), Vec2(4, 5), 1)->setZOffset(row.toTop ? 9 : -9); // another layer
        editor->selectEntity(first, 0);
        editor->selectEntity(second, 1);

        if (row.toTop)
            editor->moveSelectionToTop();
        else
            editor->moveSelectionToBottom();
        // Within float precision: a step of 1e-6 is some 17 units in the last place here.
        EXPECT_NEAR(first->zOffset(), row.first, 2e-7) << row.name;
        EXPECT_NEAR(second->zOffset(), row.second, 2e-7) << row.name;
        EXPECT_EQ(commands()->doneCommands().size(), 1u) << row.name;
        EXPECT_EQ(editor->selection().size(), 2u) << row.name;

        // One undo restores both offsets exactly.
        commands()->undo();
        EXPECT_EQ(first->zOffset(), 0.0f) << row.name;
        EXPECT_EQ(second->zOffset(), 0.0f) << row.name;
    }
}

TEST_F(IObjectEditorTest, SelectedEntityThatGoesLeavesTheSelection)
{
    for (const Departure& departure : departures) {
        document()->clear();
        HomeObject* a = addTestObject(Vec2(1, 1));
        HomeObject* b = addTestObject(Vec2(3, 1));
        editor->selectEntity(a, 0);
        editor->selectEntity(b, 1);
        changedSizes.clear();

        // Removing the first record, which carried the axes: b remains without axes, and the panel
        // now shows b.
        departure.apply(a);
        EXPECT_EQ(selectedEntities(), std::vector<HomeEntityBase*>{b}) << departure.name;
        EXPECT_EQ(markerCount(), 1u) << departure.name;
        EXPECT_TRUE(itemsOf<QGraphicsArrow>().empty()) << departure.name << ": the axes went with the first";
        EXPECT_EQ(panel->shown.back().entity, b) << departure.name;

        departure.apply(b);
        EXPECT_TRUE(editor->selection().empty()) << departure.name;
        EXPECT_EQ(markerCount(), 0u) << departure.name;
        // Only the two removals are announced, sizes 1 then 0; the panel is then cleared with a
        // zero anchor.
        EXPECT_EQ(changedSizes, (std::vector<std::size_t>{1, 0})) << departure.name;
        EXPECT_EQ(panel->shown.back().entity, nullptr) << departure.name;
        EXPECT_EQ(panel->shown.back().anchor, Vec2(0, 0)) << departure.name;
    }
}

// A selected door hidden by what happens to its wall leaves the selection as a
// deactivated entity does: no marker, no resize handles, no panel, and so no edit of an
// opening nobody sees.
TEST_F(IObjectEditorTest, AnOpeningHiddenWithItsWallLeavesTheSelection)
{
    // As the editor deletes: the stack never runs a command it is given.
    const auto deleteWall = [](HomeWall* wall) {
        commands()->push(new DeleteEntityCommand(wall));
        wall->setActive(false);
    };
    const auto makeHeavy = [](HomeWall* wall, bool heavy) {
        // Records the heavy flag change as an undoable property command around the setter.
        PropertyModifyCommand::record(wall, "isHeavy", [=] { wall->setIsHeavy(heavy); });
    };
    struct Route
    {
        const char* name;
        bool heavyAtStart;
        // What happens before the door is selected, then what hides it.
        std::function<void(HomeWall*)> before;
        std::function<void(HomeWall*)> hide;
    };
    const Route routes[] = {
        {"the wall deleted", false, [](HomeWall*) {}, deleteWall},
        {"the wall's deletion redone", false,
         [&](HomeWall* w) {
             deleteWall(w);
             commands()->undo();
         },
         [](HomeWall*) { commands()->redo(); }},
        {"the wall's creation undone", false, [](HomeWall* w) { commands()->push(new CreateEntityCommand(w)); },
         [](HomeWall*) { commands()->undo(); }},
        {"the wall made load-bearing", false, [](HomeWall*) {}, [&](HomeWall* w) { makeHeavy(w, true); }},
        {"making it load-bearing redone", false,
         [&](HomeWall* w) {
             makeHeavy(w, true);
             commands()->undo();
         },
         [](HomeWall*) { commands()->redo(); }},
        {"making it bear no load undone", true, [&](HomeWall* w) { makeHeavy(w, false); },
         [](HomeWall*) { commands()->undo(); }},
    };
    // The wall panel's answer to a property undo: the openings take the wall's state.
    SignalConnectionList panelHook;
    // Mimics the wall panel: after any property change on a wall, its openings take the wall's
    // current state again, which is how undoing or redoing the heavy flag reaches the door.
    panelHook.connectFunction(propertyChanged, [](EntityBase* entity, std::string&) {
        if (entity->typeId() == TypeHomeWall)
            static_cast<HomeWall*>(entity)->reapplyAttachmentState();
    });
    // An active resizer adds its own handles to the scene; handlesAlone records markerCount with
    // nothing selected, so later comparisons leave those handles out.
    ResizeObjectHandler resizer;
    resizer.activate();
    const std::size_t handlesAlone = markerCount();

    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        // Each route gets a fresh wall with a door at position 1; before prepares the command
        // history, and the door must still be visible and active when it is selected.
        HomeWall* wall = makeTestWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
        document()->addEntity(wall);
        wall->setIsHeavy(route.heavyAtStart);
        auto* door = new HomeDoor();
        wall->addAttachment(door);
        door->setPosition(1.0f);
        route.before(wall);
        ASSERT_TRUE(door->isVisible() && door->isActive());
        editor->selectEntity(door, 0);
        ASSERT_EQ(selectedEntities(), std::vector<HomeEntityBase*>{door});
        ASSERT_TRUE(resizer.handle(2)->isVisible());

        // Each route hides the door through its wall: deletion, undoing its creation, or the wall
        // becoming load-bearing, directly or through undo and redo.
        route.hide(wall);
        ASSERT_FALSE(door->isVisible() && door->isActive());
        EXPECT_TRUE(editor->selection().empty());
        EXPECT_EQ(markerCount(), handlesAlone) << "no selection marker";
        EXPECT_TRUE(itemsOf<QGraphicsArrow>().empty());
        EXPECT_FALSE(resizer.handle(2)->isVisible());
        EXPECT_FALSE(resizer.handle(6)->isVisible());
        EXPECT_EQ(panel->shown.back().entity, nullptr);
        // The editing commands act on the selection, which no longer holds the door.
        const std::size_t steps = commands()->doneCommands().size();
        editor->deleteSelection();
        EXPECT_EQ(commands()->doneCommands().size(), steps);
        // Clearing history and document keeps each route's undo and redo from reaching the
        // previous route's wall.
        commands()->clear();
        document()->clear();
    }
}

TEST_F(IObjectEditorTest, HoverOutlineAroundTheEntity)
{
    // Size 0.503 by 0.25 is 35.21 by 17.5 scene units at 70 per unit; the expected outline rect
    // below is 37 by 18.
    HomeObject* object = addTestObject(Vec2(1, 1), Vec2(0.503f, 0.25f), 90);
    editor->showHover(object, scene());

    QGraphicsRectItem* outline = editor->hoverOutline();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(editor->hoveredEntity(), object);
    EXPECT_EQ(outline->scene(), scene());
    EXPECT_TRUE(outline->isVisible());
    EXPECT_EQ(outline->zValue(), 10001.0);
    EXPECT_EQ(outline->pen().color(), alertColor);
    EXPECT_EQ(outline->pen().widthF(), 1.0);
    EXPECT_EQ(outline->pen().joinStyle(), Qt::MiterJoin);
    // Position (1, 1) times 70 scene units per plan unit.
    EXPECT_EQ(outline->pos(), QPointF(70, 70));
    // Width and height round outwards to whole scene units.
    expectRect(outline->rect(), QRectF(-18.5, -8.75, 37, 18), "hover");
    EXPECT_NEAR(outline->rotation(), 90.0, 1e-3);

    // Hiding keeps the outline item and only makes it invisible.
    editor->hideHover();
    EXPECT_EQ(editor->hoveredEntity(), nullptr);
    EXPECT_FALSE(outline->isVisible());
}

TEST_F(IObjectEditorTest, HoverOutlineMovesToAnotherSceneAndSurvivesItsScene)
{
    HomeObject* object = addTestObject(Vec2(1, 1));
    {
        QGraphicsScene other;
        // Hovering with another scene moves the outline into that scene.
        editor->showHover(object, &other);
        EXPECT_EQ(editor->hoverOutline()->scene(), &other);
    }
    // The scene's destruction deleted the outline, and the editor reports null instead of a
    // dangling pointer.
    EXPECT_EQ(editor->hoverOutline(), nullptr) << "its scene deleted it";
    editor->hideHover();
    // After that, hover must build an outline again in the fixture's scene.
    editor->showHover(object, scene());
    ASSERT_NE(editor->hoverOutline(), nullptr);
    EXPECT_EQ(editor->hoverOutline()->scene(), scene());
}

TEST_F(IObjectEditorTest, HoveredEntityThatGoesIsForgotten)
{
    for (const Departure& departure : departures) {
        document()->clear();
        HomeWall* wall = addWall(Vec2(1, 1), Vec2(4, 1), 1);
        HomeObject* other = addTestObject(Vec2(3, 3));
        editor->showHover(wall, scene());

        // Whichever route removes the wall, the hover is forgotten and the outline hidden.
        departure.apply(wall);
        EXPECT_EQ(editor->hoveredEntity(), nullptr) << departure.name;
        EXPECT_FALSE(editor->hoverOutline()->isVisible()) << departure.name;

        // A later push frees an undone wall; nothing may still point at it.
        editor->selectEntity(other, 0);
        editor->moveSelectionToTop();
        editor->showHover(other, scene());
        EXPECT_EQ(editor->hoveredEntity(), other) << departure.name;
    }
}

// New and Open empty the one document; selection and hover must not outlive it.
TEST_F(IObjectEditorTest, ClearingTheDocumentLeavesNothingPointingAtFreedEntities)
{
    HomeWall* wall = addWall(Vec2(1, 1), Vec2(4, 1), 1);
    HomeObject* object = addTestObject(Vec2(2, 3));
    HomeObject* hovered = addTestObject(Vec2(6, 3));
    // The object is also held by a command in the history when the document is cleared.
    commands()->push(new CreateEntityCommand(object));
    editor->selectEntity(wall, 0);
    editor->selectEntity(object, 1);
    editor->showHover(hovered, scene());
    changedSizes.clear();

    document()->clear();
    EXPECT_TRUE(editor->selection().empty());
    EXPECT_EQ(editor->hoveredEntity(), nullptr);
    EXPECT_FALSE(editor->hoverOutline()->isVisible());
    EXPECT_EQ(markerCount(), 0u);
    // The two selected entities leave one at a time, announced as sizes 1 and 0.
    EXPECT_EQ(changedSizes, (std::vector<std::size_t>{1, 0}));

    // Each later call goes through selection, hover and transform handling, which must now reach
    // only the new entity.
    HomeObject* fresh = addTestObject(Vec2(1, 1));
    editor->selectEntity(fresh, 1);
    editor->showHover(fresh, scene());
    fresh->setPosition(Vec2(2, 2));
    editor->transformStateChanged.emit(true);
    editor->transformStateChanged.emit(false);
    editor->selectEntity(nullptr, 0);
    EXPECT_TRUE(editor->selection().empty());
}

TEST_F(IObjectEditorTest, MarkersFadeWhileATransformRunsAndHoverHides)
{
    HomeObject* a = addTestObject(Vec2(1, 1));
    HomeObject* b = addTestObject(Vec2(3, 1));
    HomeObject* c = addTestObject(Vec2(5, 1));
    editor->selectEntities({a, b}, 0);
    editor->showHover(c, scene());
    QGraphicsArrow* axes = editor->selection().front()->axes();

    struct Step { bool running; double alpha; };
    // A running transform dims every marker's pen and brush to alpha 0.2, and its end brings them
    // back to 1.0. The axes keep full opacity and the hover outline stays hidden either way.
    for (const Step step : {Step{true, 0.2}, Step{false, 1.0}}) {
        editor->transformStateChanged.emit(step.running);
        for (const SelectionRecord* record : editor->selection()) {
            EXPECT_NEAR(record->marker()->pen().color().alphaF(), step.alpha, 1e-3);
            EXPECT_NEAR(record->marker()->brush().color().alphaF(), step.alpha, 1e-3);
            EXPECT_EQ(record->marker()->brush().style(), Qt::NoBrush);
        }
        EXPECT_EQ(axes->shaft()->pen().color().alphaF(), 1.0) << "the axes keep their opacity";
        EXPECT_FALSE(editor->hoverOutline()->isVisible()) << "the outline comes back with the next hover only";
    }
}

TEST_F(IObjectEditorTest, ItemOpacitySetsPenAndBrushAlpha)
{
    QGraphicsRectItem item;
    item.setPen(QPen(QColor(10, 20, 30), 3));
    item.setBrush(QColor(40, 50, 60));
    // Only alpha changes: the colour, pen width and brush style stay as they were.
    IObjectEditor::setItemOpacity(&item, 0.2);
    EXPECT_NEAR(item.pen().color().alphaF(), 0.2, 1e-3);
    EXPECT_EQ(item.pen().color().rgb(), QColor(10, 20, 30).rgb());
    EXPECT_EQ(item.pen().widthF(), 3.0);
    EXPECT_NEAR(item.brush().color().alphaF(), 0.2, 1e-3);
    EXPECT_EQ(item.brush().style(), Qt::SolidPattern);
}

// The panel appears beside the top right corner of the entity on the screen, but never
// less than 50 pixels below the view's top edge.
TEST_F(IObjectEditorTest, PanelAnchorBesideTheEntityAndAtLeast50PixelsDown)
{
    QWidget window;
    // Placing the view at (30, 40) in a window puts the anchor in window coordinates: the corner's
    // view position plus that offset.
    view->setParent(&window);
    // The fixture owns the view; the window must not delete it.
    const std::unique_ptr<QWidget, void (*)(QWidget*)> unparent(view.get(), [](QWidget* w) { w->setParent(nullptr); });
    view->setGeometry(30, 40, 400, 300);
    struct Row { const char* name; int y; bool clamped; };
    for (const Row row : {Row{"inside the view", 150, false}, Row{"above the view", -300, true}}) {
        // Places the object under view pixel (200, y), dividing the scene point by 70 to get plan
        // units; y -300 lies above the view.
        HomeObject* object = addTestObject(view->mapToScene(200, row.y) * (1.0f / 70.0f));
        editor->selectEntity(object, 0);
        const BoundingBox2D box = object->outline().boundingBox();
        // The entity's top right corner in view pixels: largest x, smallest y, each scaled by 70.
        const Vec2 corner = view->mapFromScene(Vec2(box.max.x * 70.0f, box.min.y * 70.0f));
        ASSERT_EQ(corner.y < 50.0f, row.clamped) << row.name;
        ASSERT_FALSE(panel->shown.empty());
        EXPECT_EQ(panel->shown.back().entity, object) << row.name;
        // Unclamped, the anchor is the corner plus (30, 40); clamped, its y is the 50-pixel floor
        // plus the 40 offset, which is 90.
        EXPECT_EQ(panel->shown.back().anchor, Vec2(corner.x + 30.0f, row.clamped ? 90.0f : corner.y + 40.0f))
            << row.name;
    }
}

TEST_F(IObjectEditorTest, UnsupportedNoticeBlinksAroundTheEntityThenGoes)
{
    HomeObject* object = addTestObject(Vec2(1, 1));
    editor->showUnsupportedNotice(object);
    const auto noticeTips = [this] {
        std::vector<QOpTip*> tips;
        for (QOpTip* tip : itemsOf<QOpTip>())
            if (tip->text() == QStringLiteral("对象不支持此操作"))
                tips.push_back(tip);
        return tips;
    };
    EXPECT_EQ(noticeTips().size(), 1u);
    // The notice removes itself later; qWaitFor runs the event loop until no such tip remains,
    // failing after 30 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return noticeTips().empty(); }, 30000));
}

} // namespace
