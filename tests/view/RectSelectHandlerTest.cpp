/*
 * Tests the select tool's rubber band by driving simulated press, move and release events through
 * the fixture onto the plan view. Each test checks the band item that bandTool owns: how it is
 * drawn and kept hidden in the scene, its position and size during a drag in any direction, and
 * which entities a release selects. It also checks that a press on an entity starts no band, and
 * that a handler switch in mid-drag ends the band. Tests share the fixture's document, editor and
 * view, and a loop clears the document before it adds its entities again.
 */
#include "view/SelectToolFixture.h"

#include "model/HomeObject.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"
#include "view/PlanColors.h"

#include <QGraphicsRectItem>
#include <QPen>

namespace {

class RectSelectHandlerTest : public SelectToolFixture
{
};

TEST_F(RectSelectHandlerTest, BandIsMadeHiddenInThePlanScene)
{
    // The band item exists before any press, already in the plan scene but hidden.
    QGraphicsRectItem* band = bandTool->band();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->scene(), scene());
    EXPECT_FALSE(band->isVisible());
    EXPECT_EQ(band->zValue(), 9999.0);
    EXPECT_EQ(band->pen().color(), highlightColor);
    EXPECT_EQ(band->pen().widthF(), 0.0) << "one pixel at any zoom";
    EXPECT_EQ(band->brush().style(), Qt::SolidPattern);
    // The fill is half transparent. The 0.01 tolerance allows for an 8-bit alpha, where 127 or 128
    // out of 255 read 0.498 or 0.502.
    EXPECT_NEAR(band->brush().color().alphaF(), 0.5, 0.01);
}

// The band spans the press and the cursor whichever way the drag goes, and catches an
// entity it only touches.
TEST_F(RectSelectHandlerTest, BandInBothDirectionsCatchesTouchedOutlines)
{
    struct Row
    {
        const char* name;
        Vec2 from;
        Vec2 to;
    };
    // Each pair of points spans the same box, x from 1 to 4.6 and y from 1 to 3, so every row
    // expects the same two entities whichever way the drag goes.
    const Row rows[] = {
        {"down and right", Vec2(1, 1), Vec2(4.6f, 3)},
        {"up and left", Vec2(4.6f, 3), Vec2(1, 1)},
        {"down and left", Vec2(4.6f, 1), Vec2(1, 3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The document is cleared in each row, so selected() is compared only with this row's new
        // entities.
        document()->clear();
        HomeObject* a = addObject(Vec2(2, 2));
        HomeObject* b = addObject(Vec2(5, 2)); // from 4.5: the band's edge at 4.6 only touches it
        addObject(Vec2(8, 2));
        const QPoint from = pixelOf(row.from);
        const QPoint to = pixelOf(row.to);

        press(from);
        QGraphicsRectItem* band = bandTool->band();
        EXPECT_FALSE(band->isVisible()) << "hidden until the first move";
        EXPECT_TRUE(bandTool->isDragging());
        move(to);
        EXPECT_TRUE(band->isVisible());
        // The expected values use the scene points mapped back from the rounded pixels, which are
        // the points the handler sees.
        const Vec2 p = view->mapToScene(from.x(), from.y());
        const Vec2 q = view->mapToScene(to.x(), to.y());
        // The position is the lesser coordinate plus 0.5, while the size is the plain distance.
        // For scene x values of 70 and 322, pos x is 70.5 and the width is 252.
        EXPECT_FLOAT_EQ(float(band->pos().x()), std::min(p.x, q.x) + 0.5f);
        EXPECT_FLOAT_EQ(float(band->pos().y()), std::min(p.y, q.y) + 0.5f);
        EXPECT_FLOAT_EQ(float(band->rect().width()), std::abs(p.x - q.x));
        EXPECT_FLOAT_EQ(float(band->rect().height()), std::abs(p.y - q.y));
        release(to);
        EXPECT_FALSE(band->isVisible());
        EXPECT_FALSE(bandTool->isDragging());
        // Only a and b are caught, in that order; the object at x 8 lies outside the band.
        EXPECT_EQ(selected(), (std::vector<HomeEntityBase*>{a, b}));
    }
}

// Even with the filter set so that only walls are selectable, a press on the object starts no
// band, and a later move shows none.
TEST_F(RectSelectHandlerTest, PressOnAnyEntityStartsNoBandWhateverTheFilter)
{
    HomeObject* a = addObject(Vec2(2, 2));
    editor->setTypeFilter(unsigned(MaskWall));
    press(pixelOf(a->position()));
    EXPECT_FALSE(bandTool->isDragging());
    move(pixelOf(Vec2(5, 5)));
    EXPECT_FALSE(bandTool->band()->isVisible());
    release(pixelOf(Vec2(5, 5)));
}

TEST_F(RectSelectHandlerTest, ToolSwitchMidBandDropsTheBand)
{
    HomeObject* a = addObject(Vec2(2, 2));
    press(pixelOf(Vec2(1, 1)));
    move(pixelOf(Vec2(3, 3)));
    ASSERT_TRUE(bandTool->band()->isVisible());

    // Replacing the handler with nullptr in mid-drag must clear the drag flag and hide the band at
    // once.
    viewService()->setHandler(nullptr, 1);
    EXPECT_FALSE(bandTool->isDragging());
    EXPECT_FALSE(bandTool->band()->isVisible());
    // After the select tool is restored, the move and release arrive with no press behind them, so
    // they must select nothing.
    viewService()->setHandler(selectTool.get(), 1);
    move(pixelOf(Vec2(3.5f, 3.5f)));
    release(pixelOf(Vec2(3.5f, 3.5f)));
    EXPECT_TRUE(selected().empty()) << "a band the switch ended selects nothing at a later release";
    EXPECT_FALSE(editor->isSelected(a));
}

} // namespace
