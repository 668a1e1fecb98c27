/*
 * Checks the overlay items drawn on the 2D home view: the operation tip, the arrow, the distance
 * indicator, the pixmap button and the notice for an object that cannot move. Each test builds an
 * item in a scene, drives it through its public setters or timer slot, and reads back its child
 * items' geometry, pens and z-order. Metres become scene units at 70 per metre, as `len` and the
 * notice's frame position show. The notice tests need a live `Home2DView`, because a notice places
 * its items in that view's scene without being given it.
 */
#include "support/ViewTestSupport.h"

#include "view/Home2DView.h"
#include "view/QGraphicsArrow.h"
#include "view/QGraphicsDistanceIndicator.h"
#include "view/QGraphicsPixmapButton.h"
#include "view/QHomeScene2D.h"
#include "view/QOpTip.h"
#include "view/QUnMoveNotice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPixmap>
#include <QPointer>
#include <QTest>

namespace {

// Compares all four endpoints within 1e-3, so float rounding in the item's geometry does not fail
// the test; `what` names the failing line in the output.
void expectLine(const QGraphicsLineItem* item, QLineF expected, const char* what)
{
    const QLineF line = item->line();
    EXPECT_NEAR(line.x1(), expected.x1(), 1e-3) << what;
    EXPECT_NEAR(line.y1(), expected.y1(), 1e-3) << what;
    EXPECT_NEAR(line.x2(), expected.x2(), 1e-3) << what;
    EXPECT_NEAR(line.y2(), expected.y2(), 1e-3) << what;
}

// A cosmetic pen of width zero draws one device pixel at any zoom, so these lines keep their
// thickness however far the view is scaled.
void expectCosmetic(const QGraphicsLineItem* item, QColor color)
{
    EXPECT_EQ(item->pen().widthF(), 0.0);
    EXPECT_TRUE(item->pen().isCosmetic());
    EXPECT_EQ(item->pen().color(), color);
}

// The text child sits at (3, 3) and the box is the text size plus 6, which leaves a 3-unit margin
// on every side; z 9999 keeps the tip above ordinary scene items.
TEST(QOpTipTest, StartsHiddenOnTopAndSizesToItsText)
{
    QGraphicsScene scene;
    QOpTip tip(nullptr, &scene);
    EXPECT_EQ(tip.scene(), &scene);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(tip.zValue(), 9999.0);
    EXPECT_EQ(tip.brush().color(), QColor(255, 245, 161));
    EXPECT_TRUE(tip.pen().isCosmetic());
    tip.setText(QStringLiteral("按住 Ctrl 可关闭吸附"));
    const QList<QGraphicsItem*> children = tip.childItems();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0]->pos(), QPointF(3, 3));
    const QRectF text = children[0]->boundingRect();
    EXPECT_EQ(tip.rect(), QRectF(0, 0, text.width() + 6, text.height() + 6));
}

// A vector of (0, -70) gives a shaft 70 long laid along +x, turned by 270 degrees to point up the
// screen. Each head runs 10 back and 10 to one side. The half-unit offset appears on every
// endpoint, and the stored vector is normalised to length 1.
TEST(QGraphicsArrowTest, VectorSetsLengthHeadsAndRotation)
{
    QGraphicsScene scene;
    QGraphicsArrow arrow(nullptr, &scene);
    arrow.setColor(Qt::red);
    arrow.setVector(Vec2(0, -70));
    expectLine(arrow.shaft(), QLineF(0.5, 0.5, 70.5, 0.5), "shaft");
    expectLine(arrow.head1(), QLineF(70.5, 0.5, 60.5, -9.5), "head1");
    expectLine(arrow.head2(), QLineF(70.5, 0.5, 60.5, 10.5), "head2");
    EXPECT_FLOAT_EQ(float(arrow.rotation()), 270.0f);
    EXPECT_FLOAT_EQ(arrow.vector().length(), 1.0f);
    for (const QGraphicsLineItem* line : {arrow.shaft(), arrow.head1(), arrow.head2()})
        expectCosmetic(line, Qt::red);
}

// Positions in scene units relative to the indicator; the text in millimetres.
TEST(QGraphicsDistanceIndicatorTest, Layout)
{
    // `off` is the label's distance from the measured line; a negative value shows the label went
    // to the other side after the points were swapped.
    struct Row { Vec2 p1, p2; const char* text; float angle; float off; };
    const Row rows[] = {
        {{0, 0}, {2.5f, 0}, "2500", 0, 35},
        {{2.5f, 0}, {0, 0}, "2500", 180, -35},   // same screen side, text turned upright
        {{1.3f, 0.7f}, {3.8f, 0.7f}, "2500", 0, 35},  // float noise does not lose a millimetre
        {{0, 0}, {0, 2}, "2000", 90, 35},
        {{0, 0}, {0.0014f, 0}, "1", 0, 35},
        {{0, 0}, {0.0009f, 0}, "0", 0, 35},
    };
    QGraphicsScene scene;
    QGraphicsDistanceIndicator indicator(nullptr, &scene);
    for (const Row& row : rows) {
        indicator.setPoints(row.p1, row.p2);
        // For the first row, 2.5 m gives `len` 175, so the label centre is at x 87.5 and y 35, and
        // the ticks run from 0 to 45, reaching 10 past the label.
        const float len = (row.p2 - row.p1).length() * 70.0f;
        EXPECT_EQ(indicator.text()->text(), QString::fromLatin1(row.text)) << row.text;
        EXPECT_NEAR(indicator.rotation(), row.angle, 1e-3);
        // The indicator is anchored at the first point, so every child position below is relative
        // to `p1`.
        EXPECT_EQ(indicator.pos(), row.p1.toScenePoint());
        EXPECT_NEAR(indicator.label()->pos().x(), len / 2, 1e-3);
        EXPECT_NEAR(indicator.label()->pos().y(), row.off, 1e-3);
        expectLine(indicator.tick1(), QLineF(0, 0, 0, row.off + 10), "tick1");
        expectLine(indicator.tick2(), QLineF(len, 0, len, row.off + 10), "tick2");

        const QRectF box = indicator.text()->boundingRect();
        // Between 90 and 270 degrees, exclusive, the text would read upside down. It is turned by
        // 180 instead, and its offset flips sign so it stays centred on the label.
        const bool upsideDown = row.angle > 90 && row.angle < 270;
        EXPECT_EQ(indicator.text()->rotation(), upsideDown ? 180.0 : 0.0);
        const QPointF textPos = upsideDown ? QPointF(box.width() / 2, box.height() / 2)
                                           : QPointF(-box.width() / 2, -box.height() / 2);
        EXPECT_NEAR(indicator.text()->pos().x(), textPos.x(), 1e-3);
        EXPECT_NEAR(indicator.text()->pos().y(), textPos.y(), 1e-3);

        // Each arrow fills the space left between a tick and the text, less 10 of padding on each
        // side. At 175 long with text 40 wide, the arm would be 57.5.
        const float arm = (len - float(box.width()) - 20.0f) / 2.0f;
        EXPECT_NEAR(indicator.arrow1()->pos().x(), arm, 1e-3);
        EXPECT_NEAR(indicator.arrow2()->pos().x(), len - arm, 1e-3);
        EXPECT_NEAR(indicator.arrow1()->pos().y(), row.off, 1e-3);
    }
}

// At 0.1 m the length is only 7, shorter than the text plus 20, so the arm is negative.
TEST(QGraphicsDistanceIndicatorTest, ShortLengthsPointTheArrowsOutward)
{
    QGraphicsScene scene;
    QGraphicsDistanceIndicator indicator(nullptr, &scene);
    indicator.setPoints(Vec2(0, 0), Vec2(0.1f, 0));
    // The arm is negative: each arrow's tail stands beyond its end, so the two point the other way.
    EXPECT_LT(indicator.arrow1()->pos().x(), 0.0);
    EXPECT_NEAR(indicator.arrow1()->rotation(), 0.0, 1e-3);
    EXPECT_NEAR(indicator.arrow2()->rotation(), 180.0, 1e-3);
}

TEST(QGraphicsDistanceIndicatorTest, MillimetreTextTruncatesWithAFloatTolerance)
{
    struct Row { float metres; const char* text; };
    // Values truncate rather than round: 2.4999 gives 2499 and 0.0009 gives 0. But 3.8 - 1.3,
    // which float arithmetic leaves slightly under 2.5, still reads 2500.
    const Row rows[] = {{2.5f, "2500"}, {3.8f - 1.3f, "2500"}, {0.0014f, "1"}, {0.0009f, "0"},
                        {2.4999f, "2499"}, {0, "0"}, {49.999f, "49999"}, {12.345f, "12345"}};
    for (const Row& row : rows)
        EXPECT_EQ(QGraphicsDistanceIndicator::millimetreText(row.metres), QString::fromLatin1(row.text))
            << row.metres;
}

TEST(QGraphicsDistanceIndicatorTest, HighlightIsMadeOnceAndTurnsTheTextBlack)
{
    QGraphicsScene scene;
    QGraphicsDistanceIndicator indicator(nullptr, &scene);
    // Swapped points put the indicator at 180 degrees, which is why the highlight must also be
    // turned by 180 to cover the upright text.
    indicator.setPoints(Vec2(2.5f, 0), Vec2(0, 0));
    EXPECT_EQ(indicator.text()->pen().color(), QColor(Qt::white));
    indicator.setHighlighted(true);
    QGraphicsRectItem* highlight = indicator.highlight();
    // A second call with true keeps the existing highlight rather than stacking a new one, so the
    // label keeps exactly the text and one highlight.
    indicator.setHighlighted(true);
    ASSERT_EQ(indicator.highlight(), highlight);
    EXPECT_EQ(indicator.label()->childItems().size(), 2);
    EXPECT_EQ(highlight->brush().color(), QColor(255, 255, 100));
    EXPECT_EQ(highlight->pen().style(), Qt::NoPen);
    EXPECT_EQ(highlight->rect(), indicator.text()->boundingRect());
    EXPECT_EQ(highlight->pos(), indicator.text()->pos());
    EXPECT_EQ(highlight->rotation(), 180.0);
    // The text must stay above the highlight, or the yellow fill would hide it; black replaces
    // white so it reads on yellow.
    EXPECT_GT(indicator.text()->zValue(), highlight->zValue());
    EXPECT_EQ(indicator.text()->pen().color(), QColor(Qt::black));
    indicator.setHighlighted(false);
    EXPECT_EQ(indicator.highlight(), nullptr);
    EXPECT_EQ(indicator.label()->childItems().size(), 1);
    EXPECT_EQ(indicator.text()->pen().color(), QColor(Qt::white));
}

TEST(QGraphicsDistanceIndicatorTest, EveryLineIsCosmeticWhite)
{
    QGraphicsScene scene;
    QGraphicsDistanceIndicator indicator(nullptr, &scene);
    indicator.setPoints(Vec2(0, 0), Vec2(1, 1));
    for (const QGraphicsLineItem* tick : {indicator.tick1(), indicator.tick2()})
        expectCosmetic(tick, Qt::white);
    for (const QGraphicsArrow* arrow : {indicator.arrow1(), indicator.arrow2()})
        for (const QGraphicsLineItem* line : {arrow->shaft(), arrow->head1(), arrow->head2()})
            expectCosmetic(line, Qt::white);
    EXPECT_TRUE(indicator.text()->pen().isCosmetic());
}

// Its z of 11000 is above both the tip's 9999 and the notice frame's 10099. `action` is empty
// until a caller assigns one.
TEST(QGraphicsPixmapButtonTest, TakesTheLeftButtonOnTop)
{
    QGraphicsScene scene;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::green);
    QGraphicsPixmapButton button(pixmap, nullptr, &scene);
    EXPECT_EQ(button.scene(), &scene);
    EXPECT_EQ(button.acceptedMouseButtons(), Qt::LeftButton);
    EXPECT_EQ(button.zValue(), 11000.0);
    EXPECT_FALSE(button.action);
}

class QUnMoveNoticeTest : public ::testing::Test
{
protected:
    // The view is built in each test's setup so the notice has a scene to join. `viewService()`
    // runs first.
    void SetUp() override
    {
        viewService();
        view = std::make_unique<Home2DView>();
    }
    std::unique_ptr<Home2DView> view;
    // A 1 m by 0.5 m box at (2, 3), turned by 90 degrees.
    OrientedBox2D outline{Vec2(0, 0), Vec2(1, 0.5f), Vec2(0, 1), Vec2(2, 3)};
};

TEST_F(QUnMoveNoticeTest, FrameAndTipStandAroundTheOutline)
{
    // The frame sits at (2, 3) times 70. Its 71 by 36 rectangle is the 70 by 35 box plus one unit,
    // turned 90 degrees with the outline. The tip is placed below the outline's bounding box, 10
    // past its lower edge.
    auto* notice = new QUnMoveNotice(outline, QStringLiteral("对象不支持此操作"));
    QGraphicsRectItem* frame = notice->frame();
    EXPECT_EQ(frame->scene(), view->scene());
    EXPECT_EQ(frame->zValue(), 10099.0);
    EXPECT_EQ(frame->pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(frame->pen().widthF(), 2.0);
    EXPECT_EQ(frame->pen().joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(frame->pos(), QPointF(140, 210));
    EXPECT_EQ(frame->rect(), QRectF(0, -0.5, 71, 36));
    EXPECT_NEAR(frame->rotation(), 90.0, 1e-4);
    const BoundingBox2D box = outline.boundingBox();
    EXPECT_TRUE(notice->tip()->isVisible());
    EXPECT_NEAR(notice->tip()->pos().x(), box.min.x * 70, 1e-3);
    EXPECT_NEAR(notice->tip()->pos().y(), box.max.y * 70 + 10, 1e-3);
    EXPECT_EQ(notice->tip()->text(), QStringLiteral("对象不支持此操作"));
    delete notice;
}

// Blinks: hidden on odd ticks, shown on even ones; gone after the sixteenth.
TEST_F(QUnMoveNoticeTest, BlinksSixteenTimesThenRemovesItselfAndItsItems)
{
    // `QPointer` turns null when the notice is destroyed, so the test can see its deletion without
    // holding a dangling pointer.
    QPointer<QUnMoveNotice> notice = new QUnMoveNotice(outline, QStringLiteral("x"));
    const int itemsBefore = view->scene()->items().size();
    // Only the frame blinks: after tick 1 it is hidden, after tick 2 shown again, while the tip
    // stays visible throughout.
    for (int tick = 1; tick <= 15; ++tick) {
        notice->onTimeout();
        EXPECT_EQ(notice->frame()->isVisible(), tick % 2 == 0) << tick;
        EXPECT_TRUE(notice->tip()->isVisible());
    }
    notice->onTimeout();
    EXPECT_EQ(view->scene()->items().size(), itemsBefore - 3);  // frame, tip and the tip's text
    // The notice removes its items at once but deletes itself later, so deferred deletes must be
    // processed before the pointer goes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(notice.isNull());
}

TEST_F(QUnMoveNoticeTest, ItsTimerDrivesIt)
{
    QPointer<QUnMoveNotice> notice = new QUnMoveNotice(outline, QStringLiteral("x"));
    // Its 16 ticks take 1.28 s, longer on a busy machine.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return notice.isNull();
        },
        60000));
}

// No timer runs while the view closes: the notice goes with its scene, leaving
// nothing behind and touching no item the scene already freed.
TEST_F(QUnMoveNoticeTest, ANoticeGoesWithItsScene)
{
    QPointer<QUnMoveNotice> notice = new QUnMoveNotice(outline, QStringLiteral("x"));
    // Destroying the view frees the scene, and the pointer is null straight away, with no event
    // processing in between.
    view.reset();
    EXPECT_TRUE(notice.isNull());
}

} // namespace
