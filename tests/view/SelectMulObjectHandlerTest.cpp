/*
 * Drives the select tool through real mouse events on a shown plan view and checks what ends up
 * selected, which press signals fire, whether the press is taken, and that no drag or undo step is
 * left behind. A table of presses, modifiers and release motions covers click, Ctrl, Ctrl and
 * Shift, and band selection. Further cases check the hover outline, pieces with no width or depth,
 * right clicks, and leaving the tool. Each row rebuilds the document, so rows share only the
 * fixture's tools and the handler recorder placed in slot 2.
 */
#include "view/SelectToolFixture.h"

#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/ICommandManager.h"
#include "model/TestSymbolLibrary.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"

#include <QGraphicsRectItem>

namespace {

// Where the press lands. NearB is 3 pixels left of pixelOf(4.5, 2), the left edge of B when B is 1
// m wide and centred at x 5. A drag of 4 pixels right then ends 1 pixel over the edge, and a drag
// of 5 pixels ends 2 pixels over it.
enum class Target { Empty, NearB, A, B, Pillar };

// Where the release lies from the press.
enum class Motion { None, FourBoth, FiveAcross, BandOverB };

// One table case: the press target, the modifiers held through press, move and release, the
// motion, and whether pillars are filtered out. The expected values are the selection names in
// selection order, whether entityPressed fired once, and whether slot 1 kept the press from slot
// 2.
struct Row
{
    const char* name;
    Target target;
    Qt::KeyboardModifiers modifiers;
    Motion motion;
    // When true, the MaskPillar bits are cleared from the editor's type filter for the row.
    bool pillarsFiltered;
    std::vector<const char*> expected;
    bool pressedSignal;
    bool pressConsumed;
};

// Short names so the rows fit on a line.
const Qt::KeyboardModifiers none = Qt::NoModifier;
const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Before every row object A is selected; B is another object, P and Q are pillars,
// Q small and inside the band over B.
const Row rows[] = {
    {"plain press on empty space clears at once", Target::Empty, none, Motion::None, false, {}, false, true},
    {"a 4 pixel drag is a click", Target::Empty, none, Motion::FourBoth, false, {}, false, true},
    {"a band selects what it touches", Target::Empty, none, Motion::BandOverB, false, {"B", "Q"}, false, true},
    {"Ctrl alone keeps the selection and the band adds", Target::Empty, ctrl, Motion::BandOverB, false, {"A", "B", "Q"},
     false, true},
    {"Ctrl click on empty space changes nothing", Target::Empty, ctrl, Motion::None, false, {"A"}, false, true},
    {"Ctrl and Shift clear at the press, the release adds", Target::Empty, ctrlShift, Motion::BandOverB, false, {"B", "Q"},
     false, true},
    {"Ctrl 4 pixels towards B is still a click", Target::NearB, ctrl, Motion::FourBoth, false, {"A"}, false, true},
    {"Ctrl 5 pixels on one axis is a band", Target::NearB, ctrl, Motion::FiveAcross, false, {"A", "B"}, false, true},
    {"click on an unselected entity selects it alone", Target::B, none, Motion::None, false, {"B"}, true, true},
    // The click tool lets it through; the move tool takes it as the start of a drag.
    {"click on a selected entity keeps the selection", Target::A, none, Motion::None, false, {"A"}, false, true},
    {"Ctrl click adds an unselected entity", Target::B, ctrl, Motion::None, false, {"A", "B"}, false, true},
    {"Ctrl click removes a selected entity", Target::A, ctrl, Motion::None, false, {}, false, true},
    {"Ctrl and Shift on an entity select it alone", Target::B, ctrlShift, Motion::None, false, {"B"}, true, true},
    // Nothing selected takes the press: the move tool ignores Ctrl.
    {"Ctrl and Shift on the selected entity", Target::A, ctrlShift, Motion::None, false, {"A"}, false, false},
    {"click on a filtered type clears", Target::Pillar, none, Motion::None, true, {}, false, true},
    {"Ctrl click on a filtered type changes nothing", Target::Pillar, ctrl, Motion::None, true, {"A"}, false, true},
    {"a band never catches a filtered type", Target::Empty, none, Motion::BandOverB, true, {"B"}, false, true},
};

class SelectionTableTest : public SelectToolFixture
{
};

// Every row starts from a cleared document with A selected, so rows do not depend on one another.
TEST_F(SelectionTableTest, ClickCtrlAndBandSelect)
{
    std::vector<std::string> unconsumed;
    // Sits in slot 2, behind the select tool in slot 1. Events it records are ones slot 1 did not
    // take.
    RecordingHandler after("after", &unconsumed);
    viewService()->setHandler(&after, 2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        document()->clear();
        HomeObject* a = addObject(Vec2(2, 2));
        HomeObject* b = addObject(Vec2(5, 2));
        // P lies at x 8, outside every band the rows draw. Q spans about 4.9 to 5.1 in x and 2.7
        // to 2.9 in y, which is inside the band from (4.2, 1.2) to (6, 3).
        HomePillar* pillar = addPillar(Vec2(8, 2.2f));
        HomePillar* small = addPillar(Vec2(5, 2.8f), Vec2(0.2f, 0.2f)); // inside the band too
        const std::map<HomeEntityBase*, std::string> names = {{a, "A"}, {b, "B"}, {pillar, "P"}, {small, "Q"}};
        // Set before selecting A, so each row starts from its own filter and not the previous
        // row's.
        editor->setTypeFilter(row.pillarsFiltered ? 65535u & ~unsigned(MaskPillar) : 65535u);
        editor->selectEntity(a, 0);
        int pressedSignals = 0;
        SignalConnectionList watch;
        // Counts emissions during this row only; the list disconnects when it leaves scope at the
        // end of the iteration.
        watch.connectFunction(editor->entityPressed, [&](HomeEntityBase*, QMouseEvent*, IView2D*) {
            ++pressedSignals;
        });
        // Cleared after the setup calls, so only this row's events are recorded.
        unconsumed.clear();

        QPoint from;
        switch (row.target) {
        // (4.2, 1.2) lies above B and left of it, clear of every entity, and is one corner of the
        // band.
        case Target::Empty: from = pixelOf(Vec2(4.2f, 1.2f)); break;
        case Target::NearB: from = pixelOf(Vec2(4.5f, 2)) - QPoint(3, 0); break;
        case Target::A: from = pixelOf(a->position()); break;
        case Target::B: from = pixelOf(b->position()); break;
        case Target::Pillar: from = pixelOf(pillar->position()); break;
        }
        QPoint to = from;
        switch (row.motion) {
        case Motion::None: break;
        case Motion::FourBoth: to += QPoint(4, 4); break;
        case Motion::FiveAcross: to += QPoint(5, 0); break;
        case Motion::BandOverB: to = pixelOf(Vec2(6, 3)); break;
        }
        press(from, row.modifiers);
        // Read right after the press, so later move and release events that reach slot 2 do not
        // count.
        const bool consumed = unconsumed.empty();
        // A move equal to the press point is skipped, so Motion::None stays a pure click.
        if (to != from)
            move(to, row.modifiers);
        release(to, row.modifiers);

        std::vector<std::string> got;
        for (HomeEntityBase* entity : selected())
            got.push_back(names.count(entity) ? names.at(entity) : "other");
        EXPECT_EQ(got, std::vector<std::string>(row.expected.begin(), row.expected.end()));
        EXPECT_EQ(pressedSignals, row.pressedSignal ? 1 : 0);
        EXPECT_EQ(consumed, row.pressConsumed);
        // No row may leave the move tool mid-drag, including the rows where it takes the press.
        EXPECT_FALSE(moveTool->isDragging());
        EXPECT_EQ(commands()->doneCommands().size(), 0u) << "a click that moves nothing leaves no undo step";
    }
    // The recorder is a local object, so it leaves slot 2 before the test body returns.
    viewService()->setHandler(nullptr, 2);
}

class SelectMulObjectHandlerTest : public SelectToolFixture
{
};

TEST_F(SelectMulObjectHandlerTest, HoverFollowsTheMouseExceptDuringATransform)
{
    HomeObject* a = addObject(Vec2(2, 2));
    HomeObject* b = addObject(Vec2(5, 2));

    // Moves with no button held are hover moves.
    move(pixelOf(b->position()), Qt::NoModifier, Qt::NoButton);
    EXPECT_EQ(editor->hoveredEntity(), b);
    ASSERT_NE(editor->hoverOutline(), nullptr);
    EXPECT_TRUE(editor->hoverOutline()->isVisible());

    move(pixelOf(Vec2(3.5f, 4)), Qt::NoModifier, Qt::NoButton);
    EXPECT_EQ(editor->hoveredEntity(), nullptr);
    EXPECT_FALSE(editor->hoverOutline()->isVisible());

    // Dragging A over B: the outline stays hidden until the drag ends.
    press(pixelOf(a->position()));
    // Pressing on A starts a transform, and while it runs the hover follows nothing.
    EXPECT_TRUE(clickTool->isTransformRunning());
    move(pixelOf(b->position()));
    EXPECT_EQ(editor->hoveredEntity(), nullptr);
    EXPECT_FALSE(editor->hoverOutline()->isVisible());
    release(pixelOf(b->position()));
    EXPECT_FALSE(clickTool->isTransformRunning());
    // A fresh hover move one pixel over, after the release, shows that hover tracking resumes.
    move(pixelOf(b->position()) + QPoint(1, 0), Qt::NoModifier, Qt::NoButton);
    EXPECT_NE(editor->hoveredEntity(), nullptr);
    EXPECT_TRUE(editor->hoverOutline()->isVisible());
}

// A drawing of one straight line, or a pillar of no width, is found by a click on its
// line, within a wall's grab margin (5 pixels at 100 %) across it, and dragged from there.
TEST_F(SelectMulObjectHandlerTest, APieceWithNoWidthOrDepthIsFoundByAClickOnIt)
{
    // Bounding boxes with a zero extent: upright has no width, level has no height, and dot has
    // neither.
    TestSymbol upright(QStringLiteral("/innersymbol/upright.dxf"), BoundingBox2D(Vec2(0, 0), Vec2(0, 1000)));
    TestSymbol level(QStringLiteral("/innersymbol/level.dxf"), BoundingBox2D(Vec2(0, 0), Vec2(1000, 0)));
    TestSymbol dot(QStringLiteral("/innersymbol/dot.dxf"), BoundingBox2D(Vec2(5, 5), Vec2(5, 5)));
    enum Piece { UprightLine, LevelLine, TurnedLine, FlatPillar, Dot };
    struct Row
    {
        const char* name;
        Piece piece;
        QPoint offset; // of the click from the piece's middle
        bool found;
    };
    const Row rows[] = {
        {"a drawing of an upright line", UprightLine, QPoint(0, 0), true},
        {"beside an upright line", UprightLine, QPoint(3, 10), true},
        {"beyond the reach of an upright line", UprightLine, QPoint(8, 0), false},
        {"past the end of an upright line", UprightLine, QPoint(0, 40), false},
        {"a drawing of a level line", LevelLine, QPoint(-20, 2), true},
        {"a level line turned upright", TurnedLine, QPoint(-2, 20), true},
        {"a pillar of no width", FlatPillar, QPoint(1, -10), true},
        {"a drawing of a single point", Dot, QPoint(2, -2), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        document()->clear();
        commands()->clear();
        const Vec2 middle(3, 3);
        HomeEntityBase* piece = nullptr;
        if (row.piece == FlatPillar) {
            // A pillar 0 wide and 0.4 m deep.
            piece = addPillar(middle, Vec2(0, 0.4f));
        } else {
            auto* object = new HomeObject(row.piece == UprightLine ? &upright : row.piece == Dot ? &dot : &level);
            object->setPosition(middle);
            // Turning the level drawing 90 degrees makes its line upright, so the test exercises
            // the rotated bounds and not the stored box.
            object->setRotation(row.piece == TurnedLine ? 90.0f : 0.0f);
            document()->addEntity(object);
            piece = object;
        }
        const QPoint at = pixelOf(middle) + row.offset;
        // A 14 pixel drag to the right. When the piece is found it moves; otherwise the drag
        // starts a band over empty space.
        drag(at, at + QPoint(14, 0));
        // 14 pixels over 70 scene units per metre, divided by the zoom. At zoom 1 this is 0.2 m,
        // so (3, 3) becomes (3.2, 3).
        const Vec2 dragged = middle + Vec2(14.0f, 0) * (1.0f / 70.0f) / view->zoom();

        EXPECT_EQ(selected(), row.found ? std::vector<HomeEntityBase*>{piece} : std::vector<HomeEntityBase*>{});
        EXPECT_EQ(entityInterface<IMovableEntity>(piece)->position(), row.found ? dragged : middle);
        // A found piece leaves exactly one undo step for its move; a miss leaves none.
        EXPECT_EQ(commands()->doneCommands().size(), row.found ? 1u : 0u);
    }
}

TEST_F(SelectMulObjectHandlerTest, RightClickIsTakenAndTheToolStays)
{
    TestDeferredQueue queue;
    HomeObject* a = addObject(Vec2(2, 2));
    editor->selectEntity(a, 0);
    press(pixelOf(Vec2(4, 4)), Qt::NoModifier, Qt::RightButton);
    release(pixelOf(Vec2(4, 4)), Qt::NoModifier, Qt::RightButton);
    // Two ticks let work deferred by the right click and by anything that work queues run before
    // the checks.
    queue.runTick();
    queue.runTick();
    EXPECT_EQ(viewService()->handler(1), selectTool.get());
    EXPECT_EQ(selected(), std::vector<HomeEntityBase*>{a});
}

TEST_F(SelectMulObjectHandlerTest, LeavingTheSelectToolEmptiesSelectionAndHover)
{
    HomeObject* a = addObject(Vec2(2, 2));
    editor->selectEntity(a, 0);
    move(pixelOf(a->position()), Qt::NoModifier, Qt::NoButton);
    ASSERT_EQ(editor->hoveredEntity(), a);

    // Clearing slot 1 is what leaving the tool means here, and it must empty the selection and
    // hide the outline.
    viewService()->setHandler(nullptr, 1);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(editor->hoveredEntity(), nullptr);
    EXPECT_FALSE(editor->hoverOutline()->isVisible());
}

} // namespace
