/*
 * Pins the pure geometry behind the frameless main window: which part of the frame a screen point
 * hits, how dragging that part moves or resizes a rectangle within size bounds, which rectangle a
 * maximise fills, and where a saved window reopens. Each test is a table of rows run through one
 * free function that takes plain rectangles, sizes and screen lists, so no real window or screen
 * is needed. Every row streams its reason into the failure message, so a failing row names itself.
 */
#include "app/FrameGeometry.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window at (100, 100), 800 × 600: its first pixels outside are x 900 and y 700. The
// application button is 91 wide, the caption 26 high, the minimise button at x 760.
const QRect window(100, 100, 800, 600);
// The fields are measured from the window's left and top edges: with the window at x 100, the
// application button ends at x 191, the minimise button starts at x 860, and the caption's last
// row is y 125.
const CaptionGeometry ribbon{91, 26, 760};

// The rows sit on both sides of each boundary. The border bands are 3 pixels deep (x 100–102 and
// 897–899, y 100–102). The caption runs from y 103 to 125, with gaps over the application button
// (x up to 191) and the window buttons (x from 860). Where the top band overlaps the caption, the
// band wins: {500, 101} resizes rather than moves.
TEST(FrameGeometryTest, HitTestAnswersBordersCornersAndTheCaptionStrip)
{
    struct Case
    {
        QPoint cursor;
        FrameHit expected;
        const char* why;
    };
    const Case cases[] = {
        {{101, 698}, FrameHitBottomLeft, "1 inside the left edge, 1 above the bottom"},
        {{500, 101}, FrameHitTop, "the top band over the caption resizes"},
        {{500, 102}, FrameHitTop, "last pixel of the top band"},
        {{500, 103}, FrameHitCaption, "just below the top band"},
        {{500, 110}, FrameHitCaption, "caption strip"},
        {{500, 125}, FrameHitCaption, "last row of the caption"},
        {{500, 126}, FrameHitNone, "below the caption"},
        {{191, 110}, FrameHitNone, "right end of the application button"},
        {{192, 110}, FrameHitCaption, "first caption pixel after the application button"},
        {{150, 110}, FrameHitNone, "over the application button"},
        {{859, 110}, FrameHitCaption, "last caption pixel before the minimise button"},
        {{860, 110}, FrameHitNone, "over the window buttons"},
        {{500, 400}, FrameHitNone, "client area"},
        {{100, 400}, FrameHitLeft, "left band"},
        {{102, 400}, FrameHitLeft, "last pixel of the left band"},
        {{103, 400}, FrameHitNone, "just inside the left band"},
        {{899, 400}, FrameHitRight, "right band"},
        {{897, 400}, FrameHitRight, "first pixel of the right band"},
        {{900, 400}, FrameHitNone, "right of the window"},
        {{500, 699}, FrameHitBottom, "bottom band"},
        {{500, 700}, FrameHitNone, "below the window"},
        {{100, 100}, FrameHitTopLeft, "top-left corner"},
        {{899, 100}, FrameHitTopRight, "top-right corner"},
        {{899, 699}, FrameHitBottomRight, "bottom-right corner"},
        {{99, 400}, FrameHitNone, "left of the window"},
    };
    // The row's reason is streamed after the check, so a failure tells which row it was.
    for (const Case& c : cases)
        EXPECT_EQ(frameHitTest(window, c.cursor, ribbon), c.expected) << c.why;
}

// A default CaptionGeometry leaves no caption strip: a point that is caption with the ribbon hits
// nothing, while the top band still resizes.
TEST(FrameGeometryTest, WithoutCaptionButtonsOnlyTheBorderAnswers)
{
    EXPECT_EQ(frameHitTest(window, {500, 110}, CaptionGeometry{}), FrameHitNone);
    EXPECT_EQ(frameHitTest(window, {500, 101}, CaptionGeometry{}), FrameHitTop);
}

// An edge drag uses only the delta along its own axis. For example, Left with {-20, 99} ignores
// the 99 and keeps the right edge at 899. The minimum holds the opposite edge fixed: Left by 700
// would leave 100 wide, so the width stops at 200 and x becomes 899 − 200 + 1 = 700. Top by 1000
// stops at height 150, with y 550.
TEST(FrameGeometryTest, DraggingMovesOrResizesKeepingTheOppositeEdges)
{
    const QRect start(100, 100, 800, 600);
    const QSize minimum(200, 150);
    // QWIDGETSIZE_MAX in both directions puts no upper bound on these rows; only the last check
    // uses a real maximum.
    const QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    struct Case
    {
        FrameHit hit;
        QPoint delta;
        QRect expected;
        const char* why;
    };
    const Case cases[] = {
        {FrameHitCaption, {50, -30}, {150, 70, 800, 600}, "the caption moves the window"},
        {FrameHitLeft, {-20, 99}, {80, 100, 820, 600}, "left edge, the right stays"},
        {FrameHitRight, {25, 99}, {100, 100, 825, 600}, "right edge"},
        {FrameHitTop, {99, 10}, {100, 110, 800, 590}, "top edge, the bottom stays"},
        {FrameHitBottom, {99, -100}, {100, 100, 800, 500}, "bottom edge"},
        {FrameHitTopLeft, {10, 10}, {110, 110, 790, 590}, "top-left corner"},
        {FrameHitBottomRight, {50, 30}, {100, 100, 850, 630}, "bottom-right corner"},
        {FrameHitTopRight, {-10, -10}, {100, 90, 790, 610}, "top-right corner"},
        {FrameHitBottomLeft, {10, 10}, {110, 100, 790, 610}, "bottom-left corner"},
        {FrameHitLeft, {700, 0}, {700, 100, 200, 600}, "the left edge stops at the minimum width"},
        {FrameHitTop, {0, 1000}, {100, 550, 800, 150}, "the top edge stops at the minimum height"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(draggedGeometry(start, c.hit, c.delta, minimum, maximum), c.expected) << c.why;
    // Dragging the right edge by 500 would give 1300 wide; the 1000 maximum caps it, and the left
    // edge stays at 100.
    EXPECT_EQ(draggedGeometry(start, FrameHitRight, {500, 0}, minimum, QSize(1000, 1000)), QRect(100, 100, 1000, 600))
        << "the maximum width";
}

// The window goes to the screen it overlaps most. A tie (x 1520 puts 400 pixels on each screen)
// and a window on no screen both go to the first. The rows expect a reserve at the bottom of the
// primary to carry over to the other screens, giving height 1040 there. A panel at the primary's
// top is expected only on the primary: the second screen then fills its full 1080.
TEST(FrameGeometryTest, MaximiseFillsTheScreenHoldingMostOfTheWindow)
{
    const QRect first(0, 0, 1920, 1080);
    const QRect second(1920, 0, 1920, 1080);
    const QRect taskbarBelow(0, 0, 1920, 1040);
    struct Case
    {
        QList<QRect> screens;
        QRect available;
        QRect window;
        QRect expected;
        const char* why;
    };
    const Case cases[] = {
        {{first, second}, taskbarBelow, {1800, 100, 800, 600}, {1920, 0, 1920, 1040},
         "mostly on the second; the primary's reserve applies there too"},
        {{first, second}, taskbarBelow, {1500, 100, 800, 600}, {0, 0, 1920, 1040}, "mostly on the first"},
        {{first, second}, taskbarBelow, {1520, 100, 800, 600}, {0, 0, 1920, 1040}, "half on each: the first"},
        {{first, second}, taskbarBelow, {5000, 100, 800, 600}, {0, 0, 1920, 1040}, "on no screen: the first"},
        {{first, second}, {0, 40, 1920, 1040}, {100, 100, 800, 600}, {0, 40, 1920, 1040},
         "a panel at the top of the primary"},
        {{first, second}, {0, 40, 1920, 1040}, {2000, 100, 800, 600}, {1920, 0, 1920, 1040},
         "a panel at the top of the primary, the window on the second"},
        {{first, {0, 1080, 1920, 1080}}, taskbarBelow, {100, 1500, 800, 600}, {0, 1080, 1920, 1040},
         "stacked screens: the lower one, at its own top"},
        {{first}, first, {100, 100, 800, 600}, first, "no panel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maximiseTarget(c.screens, first, c.available, c.window), c.expected) << c.why;
    // With no screens, the result is a null rectangle.
    EXPECT_EQ(maximiseTarget({}, first, first, {100, 100, 800, 600}), QRect()) << "no screen";
}

// The rows pin these rules. A saved rectangle that fits is kept. One wider than the screen comes
// back maximised, with its normal width shrunk to the screen (1166 becomes 1024). One partly off
// the screen is pushed back onto it: x 900 + 700 overruns 1280, so x becomes 580. Sizes below the
// minimum grow to 400 × 400 in place. The bottom stays above the available area: 1040 − 500 gives
// y 540.
TEST(FrameGeometryTest, ARestoredWindowStartsWhereItWasWhenTheScreenHoldsIt)
{
    const QRect wide(0, 0, 1280, 800);
    const QRect small(0, 0, 1024, 768);
    const QRect taskbarBelow(0, 0, 1920, 1040);
    const QRect second(1920, 0, 1920, 1080);
    const QSize minimum(400, 400);
    struct Case
    {
        QRect screen;
        QRect available;
        QRect saved;
        bool maximised;
        RestoredPlacement expected;
        const char* why;
    };
    const Case cases[] = {
        {wide, wide, {40, 30, 700, 500}, false, {{40, 30, 700, 500}, false}, "a small window stays"},
        {wide, wide, {0, 0, 1166, 678}, false, {{0, 0, 1166, 678}, false}, "as wide as the ribbon, at the corner"},
        {wide, wide, {0, 0, 1280, 800}, false, {{0, 0, 1280, 800}, false}, "as large as the screen, not maximised"},
        {wide, wide, {100, 50, 800, 600}, true, {{100, 50, 800, 600}, true}, "closed maximised"},
        {small, small, {0, 0, 1166, 678}, false, {{0, 0, 1024, 678}, true},
         "wider than the screen: maximised, shrunk to it for the restore"},
        {wide, wide, {900, 500, 700, 500}, false, {{580, 300, 700, 500}, false},
         "partly off the screen: moved onto it"},
        {wide, wide, {-300, -20, 700, 500}, false, {{0, 0, 700, 500}, false}, "off the top left: moved onto it"},
        {wide, wide, {40, 30, 144, 302}, false, {{40, 30, 400, 400}, false}, "never below the minimum"},
        {{0, 0, 1920, 1080}, taskbarBelow, {100, 700, 800, 500}, false, {{100, 540, 800, 500}, false},
         "not behind the taskbar"},
    };
    for (const Case& c : cases) {
        const RestoredPlacement placed = restoredPlacement(c.saved, c.maximised, minimum, {c.screen}, c.screen,
                                                           c.available);
        EXPECT_EQ(placed.normal, c.expected.normal) << c.why;
        EXPECT_EQ(placed.maximised, c.expected.maximised) << c.why;
    }
    // A rectangle lying on the second screen is kept as it is, even though it does not fit the
    // primary's available area.
    const RestoredPlacement onSecond = restoredPlacement({2000, 100, 1166, 678}, false, minimum,
                                                         {{0, 0, 1920, 1080}, second}, {0, 0, 1920, 1080},
                                                         taskbarBelow);
    EXPECT_EQ(onSecond.normal, QRect(2000, 100, 1166, 678)) << "on the second screen";
    EXPECT_FALSE(onSecond.maximised);
    // With no screen at all, only the minimum applies: 300 × 200 grows to 400 × 400 at the same
    // place.
    EXPECT_EQ(restoredPlacement({10, 10, 300, 200}, true, minimum, {}, QRect(), QRect()).normal,
              QRect(10, 10, 400, 400))
        << "no screen";
}

} // namespace
