/*
 * Tests the resize handler's eight handles on a selected entity, using the transform fixture's
 * simulated hovers and drags. It covers which handles each kind and shape of entity shows, and the
 * resize cursor each handle picks as the outline turns. It also covers the geometry of a drag: the
 * opposite handle's point stays put, a centred object grows both ways, a door stops at its wall's
 * ends, and a shrink stops before a size would go negative. Other tests count the undo steps a
 * drag records, which is none when the pointer comes back to the press pixel, and check how
 * handles fade and follow their entity. The helpers at the top find a handle's point on an
 * oriented outline and read the handles' visibility for whole-row comparison.
 */
#include "view/TransformToolFixture.h"

#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"
#include "model/ICommandManager.h"
#include "model/TestSymbolLibrary.h"
#include "view/IObjectEditor.h"
#include "view/QGraphicsPixmapButton.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>

#include <algorithm>
#include <cmath>

namespace {

// The point of the outline a handle sits on, in metres.
Vec2 handlePoint(const OrientedBox2D& box, int index)
{
    // These are the side signs of handle i along local x and y. Handle 0 is (0, 1), the middle of
    // the max-y edge; handle 1 is the (max x, max y) corner; handle 2 is the middle of the max-x
    // edge; and so on round to handle 7.
    static const int sides[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    // A sign of -1 picks the low edge, +1 the high edge and 0 the midpoint. With a local x range
    // of -1 to 1, these give -1, 1 and 0.
    auto pick = [](int side, float low, float high) { return side < 0 ? low : side > 0 ? high : (low + high) / 2; };
    // The local point is turned by the box axis and shifted by the origin to give metres in the
    // plan.
    return box.origin + box.axis.fromLocal(pick(sides[index][0], box.localMin.x, box.localMax.x),
                                           pick(sides[index][1], box.localMin.y, box.localMax.y));
}

void expectNear(Vec2 actual, Vec2 expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// One flag per handle, in index order, so that a whole row of expectations compares in one
// EXPECT_EQ.
std::vector<bool> shownHandles(const ResizeObjectHandler& resizer)
{
    std::vector<bool> shown;
    for (int i = 0; i < ResizeObjectHandler::handleCount; ++i)
        shown.push_back(resizer.handle(i)->isVisible());
    return shown;
}

} // namespace

using ResizeObjectHandlerTest = TransformToolFixture;

TEST_F(ResizeObjectHandlerTest, CursorTurnsWithTheOutline)
{
    const Qt::CursorShape V = Qt::SizeVerCursor, F = Qt::SizeFDiagCursor, H = Qt::SizeHorCursor,
                          B = Qt::SizeBDiagCursor;
    struct Row
    {
        float rotation;
        Qt::CursorShape cursors[8];
    };
    // Each row lists the cursors for handles 0 to 7. At 45 degrees every handle takes the cursor
    // its lower-numbered neighbour had at 0. At 180 degrees the row equals the row for 0, because
    // opposite handles share a cursor, and 270 likewise equals 90.
    const Row rows[] = {
        {0, {V, F, H, B, V, F, H, B}},
        // Handle 0 lies on the bottom left on screen.
        {45, {B, V, F, H, B, V, F, H}},
        // Handle 0 lies on the left.
        {90, {H, B, V, F, H, B, V, F}},
        {180, {V, F, H, B, V, F, H, B}},
        {270, {H, B, V, F, H, B, V, F}},
    };
    for (const Row& row : rows) {
        HomeObject* object = addObject(Vec2(4, 3), Vec2(2, 1.2f), row.rotation);
        select(object);
        for (int i = 0; i < ResizeObjectHandler::handleCount; ++i) {
            // The cursor is reset before each hover, so a cursor left over from the previous
            // handle cannot make the check pass.
            view->unsetCursor();
            hover(handlePixel(i));
            EXPECT_EQ(view->cursor().shape(), row.cursors[i]) << "rotation " << row.rotation << ", handle " << i;
        }
        object->destroy();
    }
    // A held modifier leaves the cursor to the other tools.
    HomeObject* object = addObject(Vec2(4, 3), Vec2(2, 1.2f));
    select(object);
    // Without the modifier, handle 2 at rotation 0 would show the horizontal resize cursor.
    hover(handlePixel(2), Qt::ShiftModifier);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ResizeObjectHandlerTest, HandlesOnlyForOneResizableEntity)
{
    const auto [wall, door, pillar, object] = addOneOfEachKind();
    auto* text = new HomeText();
    text->setText(QStringLiteral("label"));
    text->setPosition(Vec2(5, 4));
    document()->addEntity(text);

    const std::vector<bool> all(8, true), none(8, false);
    // A door shows only handles 2 and 6, the middles of its two sides along local x.
    const std::vector<bool> sides = {false, false, true, false, false, false, true, false};
    select(pillar);
    EXPECT_EQ(shownHandles(*resizer), all) << "a pillar";
    select(door);
    EXPECT_EQ(shownHandles(*resizer), sides) << "a door changes only its width";
    select(wall);
    EXPECT_EQ(shownHandles(*resizer), none) << "a wall";
    select(text);
    EXPECT_EQ(shownHandles(*resizer), none) << "a text";
    // Two selected entities show no handles, even though each one alone would show all eight.
    editor->selectEntities({object, pillar}, 0);
    EXPECT_EQ(shownHandles(*resizer), none) << "two entities";
    select(object);
    EXPECT_EQ(shownHandles(*resizer), all) << "an object";
    EXPECT_EQ(resizer->handle(0)->zValue(), 9999);
    EXPECT_EQ(resizer->handle(0)->brush().color(), QColor(0, 153, 255));
}

// A handle whose drag could change only a size the piece cannot take is not offered: a
// drawing of a line has no extent across it, a point none at all. Where such a handle
// would be, a hover keeps the cursor and a drag neither moves the piece nor records a step.
TEST_F(ResizeObjectHandlerTest, HandlesOnlyWhereThePieceCanTakeASize)
{
    // The three symbol boxes have no extent on y, none on x, and none on either axis.
    TestSymbol level(QStringLiteral("/innersymbol/level.dxf"), BoundingBox2D(Vec2(0, 0), Vec2(1000, 0)));
    TestSymbol upright(QStringLiteral("/innersymbol/upright.dxf"), BoundingBox2D(Vec2(0, 0), Vec2(0, 1000)));
    TestSymbol dot(QStringLiteral("/innersymbol/dot.dxf"), BoundingBox2D(Vec2(5, 5), Vec2(5, 5)));
    enum Piece { LevelLine, UprightLine, Dot, FlatPillar, Door };
    // o marks a shown handle and _ a hidden one, so each row lines up with the handle numbers.
    const bool o = true, _ = false;
    struct Row
    {
        const char* name;
        Piece piece;
        std::vector<bool> shown;
    };
    const Row rows[] = {
        // The corners size its length.
        {"a drawing of a level line", LevelLine, {_, o, o, o, _, o, o, o}},
        {"a drawing of an upright line", UprightLine, {o, o, _, o, o, o, _, o}},
        {"a drawing of a single point", Dot, {_, _, _, _, _, _, _, _}},
        // A pillar takes a size on any axis, even one it has none on.
        {"a pillar of no width", FlatPillar, {o, o, o, o, o, o, o, o}},
        {"a door", Door, {_, _, o, _, _, _, o, _}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The selection is cleared before the document, so each row starts with nothing selected
        // and an empty document.
        select(nullptr);
        document()->clear();
        HomeEntityBase* piece = nullptr;
        if (row.piece == FlatPillar) {
            piece = addPillar(Vec2(3, 3), Vec2(0, 0.4f));
        } else if (row.piece == Door) {
            piece = new HomeDoor();
            addWall(Vec2(1, 3), Vec2(7, 3), HomeWall::Horizontal, 0.2f)->addAttachment(static_cast<HomeDoor*>(piece));
        } else {
            auto* object = new HomeObject(row.piece == LevelLine ? &level : row.piece == UprightLine ? &upright : &dot);
            object->setPosition(Vec2(3, 3));
            document()->addEntity(object);
            piece = object;
        }
        select(piece);
        EXPECT_EQ(shownHandles(*resizer), row.shown);

        // Saved position and size are later compared exactly, so any change at all from a hidden
        // handle fails the row.
        IResizableEntity* resizable = entityInterface<IResizableEntity>(piece);
        const Vec2 position = resizable->savedPosition();
        const Vec2 size = resizable->savedSize();
        for (int i = 0; i < ResizeObjectHandler::handleCount; ++i) {
            if (row.shown[std::size_t(i)])
                continue;
            view->unsetCursor();
            hover(handlePixel(i));
            EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor) << "handle " << i;
            pressAt(handlePixel(i));
            EXPECT_FALSE(resizer->isDragging()) << "handle " << i;
            // The motion is 15 pixels right and 50 down, so a live handle would change both axes.
            dragTo(handlePixel(i) + QPointF(15, 50));
            releaseAt(handlePixel(i) + QPointF(15, 50));
            EXPECT_EQ(resizable->savedPosition(), position) << "handle " << i;
            EXPECT_EQ(resizable->savedSize(), size) << "handle " << i;
        }
        // This count covers every hidden handle of the row; none of them may record a step.
        EXPECT_EQ(doneCount(), 0u);
    }
}

// A corner handle of a drawing of a line sizes its length alone: the missing depth
// neither shifts the piece across nor holds the step back, whichever way the pointer goes.
TEST_F(ResizeObjectHandlerTest, CornerOfALineSizesItsLengthOnly)
{
    // The symbol has no depth, and its length starts at 1 in the object's size, as the expectation
    // on size().x relies on.
    TestSymbol level(QStringLiteral("/innersymbol/level.dxf"), BoundingBox2D(Vec2(0, 0), Vec2(1000, 0)));
    struct Row
    {
        const char* name;
        float rotation;
        int handle;
        QPointF motion; // pixels
    };
    const Row rows[] = {
        {"bottom right, dragged right and down", 0, 1, QPointF(20, 15)},
        // Across a line the corner's depth would be negative.
        {"bottom right, dragged right and up", 0, 1, QPointF(20, -15)},
        {"top left, dragged left and down", 0, 5, QPointF(-20, 15)},
        {"turned upright, bottom right dragged down and sideways", 90, 1, QPointF(-15, 20)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        select(nullptr);
        document()->clear();
        commands()->clear();
        const Vec2 start(3, 3);
        auto* object = new HomeObject(&level);
        object->setPosition(start);
        object->setRotation(row.rotation);
        document()->addEntity(object);
        select(object);

        const QPointF from = handlePixel(row.handle);
        drag(from, from + row.motion);
        // u is the pointer's motion along the line's local x. Handle 1 sits on the max-x side, so
        // it grows by u. Handle 5 sits on the min-x side, so a motion with negative u grows it.
        const float u = object->axis().toLocal(worldAt(from + row.motion) - worldAt(from)).x;
        const float growth = row.handle == 1 ? u : -u;
        // This guard makes sure every row really lengthens the line, so the checks below test
        // growth.
        ASSERT_GT(growth, 0.1f);
        EXPECT_NEAR(object->size().x, 1.0f + growth, 1e-5f);
        EXPECT_EQ(object->size().y, 0.0f);
        EXPECT_EQ(object->scale().y, 1.0f) << "the depth's scale stays";
        // The centre moves half the growth along the line and never across it. For example, u of
        // 0.3 moves the position 0.15 along the axis.
        expectNear(object->position(), start + object->axis() * (u / 2), 1e-5f, "along the line only");
        EXPECT_EQ(doneCount(), 1u);
    }
}

// Each handle of a turned object keeps the opposite handle's point in place.
TEST_F(ResizeObjectHandlerTest, DragKeepsTheOppositeSideOfATurnedObject)
{
    const Vec2 start(4, 3);
    const Vec2 size(2, 1.2f);
    for (int i = 0; i < ResizeObjectHandler::handleCount; ++i) {
        HomeObject* object = addObject(start, size, 30.0f);
        select(object);
        const OrientedBox2D before = object->outline();
        // (i + 4) % 8 is the handle opposite i: 1 and 5, 2 and 6, and so on.
        const Vec2 fixed = handlePoint(before, (i + 4) % 8);
        const QPointF from = handlePixel(i);
        const QPointF to = from + QPointF(23, 17);
        drag(from, to);

        // uv is the drag in the object's own turned axes.
        const Vec2 uv = object->axis().toLocal(worldAt(to) - worldAt(from));
        // These are the same side signs as handlePoint's table. A side's sign adds or subtracts
        // the motion on each axis: handle 5 dragged by uv (0.2, 0.1) gives a size of (1.8, 1.1)
        // from (2, 1.2).
        const int sx[8] = {0, 1, 1, 1, 0, -1, -1, -1}, sy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
        const std::string what = "handle " + std::to_string(i);
        expectNear(object->size(), Vec2(size.x + sx[i] * uv.x, size.y + sy[i] * uv.y), 1e-5f, what);
        // The point is checked more loosely than the size, since it goes through the rotation and
        // the origin.
        expectNear(handlePoint(object->outline(), (i + 4) % 8), fixed, 1e-4f, what + ", opposite point");
        EXPECT_EQ(object->rotation(), 30.0f) << what;

        ASSERT_EQ(doneCount(), 1u) << what;
        commands()->undo();
        // Exact equality here means undo restores the stored values rather than working them out
        // again.
        EXPECT_EQ(object->position(), start) << what << ": undo restores the exact values";
        EXPECT_EQ(object->size(), size) << what;
        commands()->clear();
        object->destroy();
    }
}

TEST_F(ResizeObjectHandlerTest, CornerOfACentredObjectGrowsBothWays)
{
    // Centred at (4, 3) with size 1 by 0.5, the corners lie at x 3.5 and 4.5 and y 2.75 and 3.25.
    HomeObject* object = addObject(Vec2(4, 3), Vec2(1, 0.5f));
    select(object);
    const QPointF from = handlePixel(1);
    const QPointF to = from + QPointF(7, 7);
    drag(from, to);
    const Vec2 d = worldAt(to) - worldAt(from);
    // At rotation 0, handle 1 is the max corner. A motion d of (0.1, 0.1) gives a size of (1.1,
    // 0.6) and a position of (4.05, 3.05), so corner 0 stays at (3.5, 2.75).
    expectNear(object->size(), Vec2(1, 0.5f) + d, 1e-6f, "size");
    expectNear(object->position(), Vec2(4, 3) + d * 0.5f, 1e-6f, "origin");
    expectNear(object->outline().corners()[0], Vec2(3.5f, 2.75f), 1e-6f, "the top-left corner stays");
}

TEST_F(ResizeObjectHandlerTest, DoorResizesFromEitherSide)
{
    // The wall runs along x from 1 to 7, so a horizontal screen drag moves along the wall.
    HomeWall* wall = addWall(Vec2(1, 1), Vec2(7, 1), HomeWall::Horizontal, 0.2f);
    auto* door = new HomeDoor();
    wall->addAttachment(door);
    door->setPosition(2.0f);
    door->setWidth(0.9f);
    select(door);

    struct Row
    {
        int handle;
        float pixels;
        const char* what;
    };
    const Row rows[] = {
        {2, 20, "the right handle moves the far side"},
        {6, -20, "the left handle moves the near side"},
    };
    for (const Row& row : rows) {
        // Both sides are read again in each row, because the first row's drag changed the door.
        const float nearSide = door->positionAlongWall();
        const float farSide = door->positionAlongWall() + door->width();
        const QPointF from = handlePixel(row.handle);
        // The 5 pixels across the wall are ignored; only dx along the wall counts.
        const QPointF to = from + QPointF(row.pixels, 5);
        drag(from, to);
        const float dx = worldAt(to).x - worldAt(from).x;
        if (row.handle == 2) {
            EXPECT_EQ(door->positionAlongWall(), nearSide) << row.what;
            EXPECT_NEAR(door->positionAlongWall() + door->width(), farSide + dx, 1e-5f) << row.what;
        } else {
            EXPECT_NEAR(door->positionAlongWall(), nearSide + dx, 1e-5f) << row.what;
            EXPECT_NEAR(door->positionAlongWall() + door->width(), farSide, 1e-5f) << row.what;
        }
    }
    // There is one step per drag, and two undos bring back exactly 2.0 and 0.9.
    EXPECT_EQ(doneCount(), 2u);
    commands()->undo();
    commands()->undo();
    EXPECT_EQ(door->positionAlongWall(), 2.0f);
    EXPECT_EQ(door->width(), 0.9f);
}

// Near either end of its wall, a door dragged by one side handle keeps its other side
// where it was; the dragged side stops at the wall's end.
TEST_F(ResizeObjectHandlerTest, DoorNearAnEndOfItsWallKeepsTheOppositeSide)
{
    HomeWall* wall = addWall(Vec2(1, 1), Vec2(7, 1), HomeWall::Horizontal, 0.2f);
    // The wall runs from x 1 to 7, so positions along it range from 0 to 6.
    const float length = 6.0f;
    auto* door = new HomeDoor();
    wall->addAttachment(door);
    select(door);

    struct Row
    {
        const char* what;
        float position;
        int handle;
        float pixels;
    };
    // With a width of 0.9, a door at 5.1 reaches 6.0, the far end, while a door at 5.0 stops 0.1
    // short. A pull past that point clamps at the end.
    const Row rows[] = {
        {"left side, near the far end, narrowing", 5.0f, 6, 20},
        {"left side, near the far end, widening", 5.0f, 6, -20},
        {"left side, at the far end, narrowing", 5.1f, 6, 20},
        {"right side, near the far end, pulled past it", 5.0f, 2, 20},
        {"left side, near the first end, pulled past it", 0.1f, 6, -20},
        {"left side, near the first end, narrowing", 0.1f, 6, 20},
        {"right side, near the first end, narrowing", 0.1f, 2, -20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        door->setPosition(row.position);
        door->setWidth(0.9f);
        const float nearSide = door->positionAlongWall();
        const float farSide = nearSide + door->width();
        const QPointF from = handlePixel(row.handle);
        const QPointF to = from + QPointF(row.pixels, 3);
        drag(from, to);
        const float dx = worldAt(to).x - worldAt(from).x;
        if (row.handle == 2) {
            EXPECT_NEAR(door->positionAlongWall(), nearSide, 1e-5f);
            // The far side moves by dx but never past the wall's length.
            EXPECT_NEAR(door->positionAlongWall() + door->width(), std::min(farSide + dx, length), 1e-5f);
        } else {
            // The near side moves by dx but never before the wall's start at 0.
            EXPECT_NEAR(door->positionAlongWall(), std::max(nearSide + dx, 0.0f), 1e-5f);
            EXPECT_NEAR(door->positionAlongWall() + door->width(), farSide, 1e-5f);
        }
    }
}

TEST_F(ResizeObjectHandlerTest, StopsAtTheLastSizeAboveTheMinimum)
{
    HomeObject* object = addObject(Vec2(4, 3), Vec2(1, 0.5f));
    select(object);
    // Handle 2 sits on the max-x side, so a drag left narrows the object.
    const QPointF from = handlePixel(2);
    pressAt(from);
    const QPointF shrink = from - QPointF(30, 0);
    dragTo(shrink);
    const Vec2 allowedSize = object->size();
    const Vec2 allowedPosition = object->position();
    // The first shrink of 30 pixels stays above the minimum, so the width is 1 plus the negative
    // motion.
    EXPECT_NEAR(allowedSize.x, 1.0f + worldAt(shrink).x - worldAt(from).x, 1e-6f);
    // Past the left side: the width would be negative.
    dragTo(from - QPointF(view->zoom() * 70 * 1.5, 0));
    // zoom * 70 pixels make one metre, so 1.5 m left passes the far side of the 1 m wide object.
    // The move is refused as a whole, and size and position keep the last allowed values.
    EXPECT_EQ(object->size(), allowedSize);
    EXPECT_EQ(object->position(), allowedPosition);
    releaseAt(from - QPointF(view->zoom() * 70 * 1.5, 0));
    // The release records the last allowed size as a single step.
    EXPECT_EQ(doneCount(), 1u);
}

TEST_F(ResizeObjectHandlerTest, ZeroWidthOutlineUsesItsMiddle)
{
    auto* pillar = new HomePillar();
    pillar->setSize(Vec2(0, 0.4f));
    pillar->setPosition(Vec2(3, 3));
    document()->addEntity(pillar);
    select(pillar);
    // The pillar has no width, so handle 2 and the centre start at the same x; the result must
    // still be finite.
    const QPointF from = handlePixel(2);
    const QPointF to = from + QPointF(14, 0);
    drag(from, to);
    const float u = worldAt(to).x - worldAt(from).x;
    EXPECT_TRUE(std::isfinite(pillar->position().x) && std::isfinite(pillar->position().y));
    // Width grows from 0 to u, and the origin moves by half of it: u of 0.2 gives width 0.2 and x
    // 3.1.
    expectNear(pillar->position(), Vec2(3 + u / 2, 3), 1e-6f, "the origin moves by half the growth");
    expectNear(pillar->size(), Vec2(u, 0.4f), 1e-6f, "size");
}

TEST_F(ResizeObjectHandlerTest, ReleaseWhereNothingChangedLeavesNoStep)
{
    HomeObject* object = addObject(Vec2(4, 3), Vec2(1, 0.5f));
    select(object);
    const QPointF from = handlePixel(3);
    pressAt(from);
    dragTo(from + QPointF(20, -9));
    // The last move came back to the press pixel before the release.
    dragTo(from);
    releaseAt(from);
    EXPECT_EQ(doneCount(), 0u);
    // The transform still starts and ends, even though nothing is recorded.
    EXPECT_EQ(transformStates, (std::vector<bool>{true, false}));
}

// A resize dragged away and back to its press pixel leaves what each kind stores bit for
// bit as it was and records nothing: a door's place worked out again from its outline
// would round in the last digit. Released elsewhere after passing the press pixel, it is
// one step.
TEST_F(ResizeObjectHandlerTest, BackAtThePressPixelEverythingIsAsItWas)
{
    // The box is off the origin and uneven, and the object is scaled and turned below, so values
    // that were worked out again would show rounding.
    TestSymbol chair(QStringLiteral("/innersymbol/chair.dxf"), BoundingBox2D(Vec2(100, -50), Vec2(730, 333)));
    enum Kind { Door, DoorOnAWallDrawnBack, Window, Furniture, Pillar };
    struct Row
    {
        const char* name;
        Kind kind;
        int handle;
        std::vector<QPoint> moves; // from the press pixel, in order
        bool pushed;
    };
    const Row rows[] = {
        {"a door by its right side", Door, 2, {QPoint(20, 5), QPoint(0, 0)}, false},
        {"a door by its left side", Door, 6, {QPoint(-20, 5), QPoint(0, 0)}, false},
        {"a door on a wall drawn right to left", DoorOnAWallDrawnBack, 2, {QPoint(13, -4), QPoint(0, 0)}, false},
        {"a window", Window, 6, {QPoint(9, 2), QPoint(0, 0)}, false},
        {"furniture by a corner", Furniture, 1, {QPoint(20, 11), QPoint(0, 0)}, false},
        {"a pillar by a corner", Pillar, 3, {QPoint(17, -8), QPoint(0, 0)}, false},
        {"a door released elsewhere after passing the press pixel", Door, 2,
         {QPoint(20, 5), QPoint(0, 0), QPoint(12, 3)}, true},
    };
    // At 150% zoom, pixels map to uneven world values.
    view->setZoomPercent(150);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        select(nullptr);
        document()->clear();
        commands()->clear();
        HomeEntityBase* entity = nullptr;
        if (row.kind == Furniture) {
            auto* object = new HomeObject(&chair);
            object->setScale(Vec2(1.3f, 0.7f));
            object->setPosition(Vec2(4.1f, 3.3f));
            object->setRotation(17.0f);
            document()->addEntity(object);
            entity = object;
        } else if (row.kind == Pillar) {
            entity = addPillar(Vec2(3.3f, 2.7f), Vec2(0.45f, 0.35f));
        } else {
            // This wall is drawn from the larger x to the smaller, with long decimals, to expose
            // any rounding in positions that are worked out again.
            HomeWall* wall = row.kind == DoorOnAWallDrawnBack
                                 ? addWall(Vec2(10.169075012207f, 4.132963180542f), Vec2(6, 4.132963180542f),
                                           HomeWall::Horizontal)
                                 : addWall(Vec2(1.9f, 3), Vec2(8, 3), HomeWall::Horizontal);
            WallAttachment* opening = row.kind == Window ? static_cast<WallAttachment*>(new HomeWindow())
                                                         : static_cast<WallAttachment*>(new HomeDoor());
            wall->addAttachment(opening);
            opening->setPosition(row.kind == DoorOnAWallDrawnBack ? 2.084537267685f : 3.2f);
            entity = opening;
        }
        select(entity);
        IResizableEntity* resizable = entityInterface<IResizableEntity>(entity);
        const Vec2 position = resizable->savedPosition();
        const Vec2 size = resizable->savedSize();

        const QPointF at = handlePixel(row.handle);
        pressAt(at);
        ASSERT_TRUE(resizer->isDragging());
        for (QPoint motion : row.moves)
            dragTo(at + motion);
        releaseAt(at + row.moves.back());

        // Only the last row records a step, and undoing it must restore the saved values exactly.
        EXPECT_EQ(doneCount(), row.pushed ? 1u : 0u);
        if (row.pushed)
            commands()->undo();
        EXPECT_EQ(resizable->savedPosition(), position);
        EXPECT_EQ(resizable->savedSize(), size);
    }
}

TEST_F(ResizeObjectHandlerTest, HandlesFadeWhileAnyTransformRuns)
{
    HomeObject* object = addObject(Vec2(4, 3), Vec2(1, 0.5f));
    select(object);
    auto alpha = [this](int i) { return resizer->handle(i)->brush().color().alphaF(); };
    const QPointF from = handlePixel(1);
    pressAt(from);
    dragTo(from + QPointF(10, 10));
    // During a drag, the dragged handle and the rotate button both fade to 0.2 alpha.
    EXPECT_NEAR(alpha(1), 0.2, 1e-3) << "during its own drag";
    EXPECT_NEAR(rotator->rotateButton()->opacity(), 0.2, 1e-3);
    releaseAt(from + QPointF(10, 10));
    EXPECT_NEAR(alpha(1), 1.0, 1e-3);

    // Another tool's move: the handles follow the object and stay faded.
    editor->transformStateChanged.emit(true);
    object->setPosition(Vec2(5, 3));
    // Handle positions are in scene units of 70 per metre, so they are scaled back to metres here.
    expectNear(Vec2(resizer->handle(2)->pos()) * (1.0f / 70), handlePoint(object->outline(), 2), 1e-5f,
               "the handles follow");
    EXPECT_NEAR(alpha(2), 0.2, 1e-3);
    editor->transformStateChanged.emit(false);
    EXPECT_NEAR(alpha(2), 1.0, 1e-3);
}

TEST_F(ResizeObjectHandlerTest, SelectionBeforeTheFirstActivationFindsNoHandles)
{
    HomeObject* object = addObject(Vec2(4, 3), Vec2(1, 0.5f));
    // This handler is not yet activated, so it has no handles. activate() creates them and reads
    // the selection that already exists.
    ResizeObjectHandler fresh;
    select(object);
    EXPECT_EQ(fresh.handle(0), nullptr);
    fresh.activate();
    ASSERT_NE(fresh.handle(0), nullptr);
    EXPECT_TRUE(fresh.handle(0)->isVisible()) << "the handles show the selection they find";
}
