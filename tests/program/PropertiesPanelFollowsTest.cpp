#include "RunningProgram.h"

#include "app/PropertyManager.h"
#include "app/QPillarProperties.h"
#include "app/QPropertiesPanel.h"
#include "app/QTextProperties.h"
#include "app/QWallOpWidget.h"
#include "app/QWallProperties.h"
#include "model/HomeDocument.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/ICommandManager.h"
#include "model/PropertyModifyCommand.h"
#include "support/TestWalls.h"
#include "support/ViewTestSupport.h"
#include "view/Home2DView.h"
#include "view/QHomeScene2D.h"
#include "view/QOpTip.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

// The panel shows what the plan holds after every change of the shown entity, whatever
// made it, once the event loop has run.
class PropertiesPanelFollowsTest : public RunningProgram
{
protected:
    void SetUp() override
    {
        RunningProgram::SetUp();
        ribbon()->clickSelectTool();
        // A room open at the bottom: the top wall joined at both ends to the side walls.
        top = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
        left = addWall(Vec2(0, 0), Vec2(0, 3), HomeWall::Vertical);
        right = addWall(Vec2(4, 0), Vec2(4, 3), HomeWall::Vertical);
        HomeWall::linkTo(top, HomeWall::StartEnd, left, HomeWall::StartEnd);
        HomeWall::linkTo(top, HomeWall::FinishEnd, right, HomeWall::StartEnd);
        text = new HomeText();
        text->setText(QStringLiteral("客厅"));
        text->setPosition(Vec2(2.0f, 1.5f));
        document()->addEntity(text);
        text->updateTextSize();
        pillar = new HomePillar();
        pillar->setSize(Vec2(0.3f, 0.3f));
        pillar->setPosition(Vec2(1.0f, 2.5f));
        document()->addEntity(pillar);
    }

    static HomeWall* addWall(Vec2 p1, Vec2 p2, int direction)
    {
        HomeWall* wall = makeTestWall(p1, p2, direction);
        document()->addEntity(wall);
        return wall;
    }

    static QPropertiesPanel* panel() { return PropertyManager::find()->panel(); }
    template <typename Editor>
    static Editor* editor()
    {
        return qobject_cast<Editor*>(panel()->shownWidget());
    }

    static QPointF pixelOf(Vec2 metres)
    {
        const Vec2 pixel = view()->mapFromScene(metres * 70.0f);
        return QPointF(pixel.x, pixel.y);
    }
    static void mouse(QEvent::Type type, QPointF pixel, Qt::MouseButton button)
    {
        auto event = mouseEvent(type, pixel, button);
        send(view()->viewport(), event.get());
    }
    static void click(Vec2 at)
    {
        mouse(QEvent::MouseMove, pixelOf(at), Qt::NoButton);
        mouse(QEvent::MouseButtonPress, pixelOf(at), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, pixelOf(at), Qt::LeftButton);
    }
    static void drag(Vec2 from, Vec2 by)
    {
        mouse(QEvent::MouseMove, pixelOf(from), Qt::NoButton);
        mouse(QEvent::MouseButtonPress, pixelOf(from), Qt::LeftButton);
        mouse(QEvent::MouseMove, pixelOf(from + by * 0.5f), Qt::LeftButton);
        mouse(QEvent::MouseMove, pixelOf(from + by), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, pixelOf(from + by), Qt::LeftButton);
    }
    static void nudge(int key, int times)
    {
        for (int n = 0; n < times; ++n)
            QTest::keyClick(view(), Qt::Key(key));
    }
    // The middle of a spin box's up or down arrow.
    static QPoint arrowOf(QDoubleSpinBox* field, QStyle::SubControl arrow)
    {
        QStyleOptionSpinBox option;
        option.initFrom(field);
        option.rect = field->rect();
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        option.frame = true;
        return field->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, field).center();
    }
    // Changes nothing but lets the deferred work run.
    static void runEventLoop() { QCoreApplication::processEvents(); }

    // In metres, the centre of the shown resize handle that lies furthest along the direction.
    static Vec2 resizeHandleAt(Vec2 direction)
    {
        const QGraphicsRectItem* best = nullptr;
        auto along = [direction](const QGraphicsItem* item) {
            const QPointF c = item->mapToScene(item->boundingRect().center());
            return c.x() * double(direction.x) + c.y() * double(direction.y);
        };
        for (QGraphicsItem* item : view()->scene()->items()) {
            const auto* handle = dynamic_cast<const QGraphicsRectItem*>(item);
            const bool isHandle = handle && !dynamic_cast<const QOpTip*>(item) && handle->rect().width() < 20.0;
            if (isHandle && handle->isVisible() && (!best || along(item) > along(best)))
                best = handle;
        }
        EXPECT_NE(best, nullptr);
        const QPointF c = best ? best->mapToScene(best->boundingRect().center()) : QPointF();
        return Vec2(float(c.x()), float(c.y())) * (1.0f / 70.0f);
    }

    static double lengthMm(const HomeWall* wall) { return double((wall->position2() - wall->position1()).length()) * 1000.0; }

    HomeWall* top = nullptr;
    HomeWall* left = nullptr;
    HomeWall* right = nullptr;
    HomeText* text = nullptr;
    HomePillar* pillar = nullptr;
};

// The point of the wall's end, a little inside it, where the move tool takes the end.
Vec2 nearEnd(const HomeWall* wall, bool first)
{
    const Vec2 end = first ? wall->position1() : wall->position2();
    Vec2 inward = (first ? wall->position2() : wall->position1()) - end;
    inward.normalize();
    return end + inward * 0.05f;
}

TEST_F(PropertiesPanelFollowsTest, EveryRouteLeavesTheShownFieldAtTheStoredValue)
{
    ICommandManager* commands = ICommandManager::find();
    auto wallLength = [] { return editor<QWallProperties>()->ui._spLength->value(); };
    auto textX = [] { return editor<QTextProperties>()->ui._spPositionX->value(); };
    auto pillarY = [] { return editor<QPillarProperties>()->ui._spPositionY->value(); };
    auto pillarWidth = [] { return editor<QPillarProperties>()->ui._spWidth->value(); };
    const struct
    {
        const char* route;
        std::function<void()> act;
        std::function<double()> shown;
        std::function<double()> stored;
    } routes[] = {
        {"a drag of the top wall's end",
         [&] {
             click(Vec2(2.0f, 0.0f));
             drag(nearEnd(top, false), Vec2(1.0f, 0.0f));
         },
         wallLength, [&] { return lengthMm(top); }},
        {"its undo", [&] { QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier); }, wallLength,
         [&] { return lengthMm(top); }},
        {"its redo", [&] { QTest::keyClick(view(), Qt::Key_Y, Qt::ControlModifier); }, wallLength,
         [&] { return lengthMm(top); }},
        {"a drag of the right wall's body, the top wall following",
         [&] { drag(Vec2(right->position1().x, 1.5f), Vec2(1.0f, 0.0f)); }, wallLength,
         [&] { return lengthMm(right); }},
        // The top wall shown; the undone body drag of its neighbour changes its length.
        {"the body drag's undo",
         [&] {
             click(Vec2(2.0f, 0.0f));
             commands->undo();
         },
         wallLength, [&] { return lengthMm(top); }},
        {"the body drag's redo", [&] { commands->redo(); }, wallLength, [&] { return lengthMm(top); }},
        {"arrow nudges of a text",
         [&] {
             click(text->position() + text->textSize() * 0.5f);
             nudge(Qt::Key_Right, 3);
         },
         textX, [&] { return double(text->position().x) * 1000.0; }},
        {"arrow nudges of a pillar",
         [&] {
             click(pillar->position());
             nudge(Qt::Key_Down, 2);
         },
         pillarY, [&] { return double(pillar->position().y) * 1000.0; }},
        {"a resize of the pillar by a corner handle",
         [&] {
             click(pillar->position());
             drag(resizeHandleAt(Vec2(1, 1)), Vec2(0.2f, 0.2f));
         },
         pillarWidth, [&] { return double(pillar->size().x) * 1000.0; }},
        {"its undo", [&] { commands->undo(); }, pillarWidth, [&] { return double(pillar->size().x) * 1000.0; }},
        {"a drag of the pillar", [&] { drag(pillar->position(), Vec2(0.0f, -0.5f)); }, pillarY,
         [&] { return double(pillar->position().y) * 1000.0; }},
        {"a property edit made elsewhere",
         [&] {
             PropertyModifyCommand::record(pillar, "position", [&] { pillar->setPosition(Vec2(1.0f, 0.75f)); });
         },
         pillarY, [&] { return double(pillar->position().y) * 1000.0; }},
    };
    for (const auto& r : routes) {
        const std::size_t steps = commands->doneCommands().size();
        const double before = r.stored();
        r.act();
        // One refill, when the event loop runs: no tool refills the panel on its own.
        ASSERT_NE(panel()->shownWidget(), nullptr) << r.route;
        if (std::fabs(r.stored() - before) > 0.5) {
            EXPECT_NEAR(r.shown(), before, 0.5) << r.route << ": refilled before the event loop ran";
        }
        runEventLoop();
        ASSERT_NE(panel()->shownWidget(), nullptr) << r.route;
        EXPECT_NEAR(r.shown(), r.stored(), 0.5) << r.route << ": the field shows the stored value";
        if (std::string(r.route).find("undo") == std::string::npos) {
            EXPECT_GT(commands->doneCommands().size(), steps) << r.route << " changed the plan";
        }
    }
    EXPECT_NEAR(lengthMm(top), 6000.0, 0.5) << "the end drag and the body drag each made the top wall a metre longer";
}

// The spin arrow steps from what the field shows: a stale field would shorten the wall
// that a drag had just made longer.
TEST_F(PropertiesPanelFollowsTest, ASpinArrowAfterADragStepsFromTheDraggedLength)
{
    click(Vec2(2.0f, 0.0f));
    drag(nearEnd(top, false), Vec2(1.0f, 0.0f));
    ASSERT_NEAR(lengthMm(top), 5000.0, 0.5);
    runEventLoop();

    QDoubleSpinBox* length = editor<QWallProperties>()->ui._spLength;
    QTest::mouseClick(length, Qt::LeftButton, Qt::NoModifier, arrowOf(length, QStyle::SC_SpinBoxUp));
    EXPECT_NEAR(lengthMm(top), 5001.0, 0.5) << "one step up from the 5 m wall, not from the 4 m it was";
}

// An arrow held down on a wall longer than a length can be typed keeps stepping while
// the panel follows each step: the field's range must not change under the held arrow.
TEST_F(PropertiesPanelFollowsTest, AnArrowHeldOnAWallLongerThanTheFieldKeepsStepping)
{
    HomeWall* longWall = addWall(Vec2(0.5f, 5.0f), Vec2(124.5f, 5.0f), HomeWall::Horizontal);
    click(Vec2(2.0f, 5.0f));
    runEventLoop();
    ASSERT_EQ(panel()->currentEntity(), longWall);
    QDoubleSpinBox* length = editor<QWallProperties>()->ui._spLength;
    ASSERT_EQ(length->value(), 124000.0);

    const QPoint down = arrowOf(length, QStyle::SC_SpinBoxDown);
    panel()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel()));
    QApplication::setActiveWindow(panel());
    QTest::mousePress(length, Qt::LeftButton, Qt::NoModifier, down);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lengthMm(longWall) < 123995.0; }, 10000))
        << "the held arrow stopped at " << lengthMm(longWall) << " mm";
    QTest::mouseRelease(length, Qt::LeftButton, Qt::NoModifier, down);
    EXPECT_EQ(ICommandManager::find()->doneCommands().size(), 1u) << "one burst of steps";
}

// The undo keys in a panel field undo the plan; the field's own text history would
// write an earlier text into the plan instead.
TEST_F(PropertiesPanelFollowsTest, UndoKeysInAPanelFieldUndoThePlan)
{
    ICommandManager* commands = ICommandManager::find();
    click(text->position() + text->textSize() * 0.5f);
    nudge(Qt::Key_Right, 3);
    runEventLoop();
    const float nudged = text->position().x;
    ASSERT_GT(nudged, 2.1f);

    QDoubleSpinBox* x = editor<QTextProperties>()->ui._spPositionX;
    panel()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel()));
    // The offscreen platform may leave the widgets' active window unset when the panel's
    // window already had the platform's focus before it was hidden and shown again.
    QApplication::setActiveWindow(panel());
    x->setFocus();
    ASSERT_TRUE(x->hasFocus());
    // Typed into the field, so that it has a text history of its own.
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("2500"));
    ASSERT_NEAR(text->position().x, 2.5f, 1e-4f);
    const std::size_t steps = commands->doneCommands().size();

    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
    runEventLoop();
    EXPECT_EQ(commands->doneCommands().size(), steps - 1) << "Ctrl+Z undid the typed edit";
    EXPECT_NEAR(text->position().x, nudged, 1e-5f) << "the position the nudges left";
    EXPECT_NEAR(x->value(), double(nudged) * 1000.0, 0.05);

    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
    runEventLoop();
    EXPECT_NEAR(text->position().x, nudged - 0.1f / view()->zoom(), 1e-4f) << "one nudge undone, the others kept";
    EXPECT_EQ(commands->doneCommands().size(), steps - 2) << "no edit was written by the field";

    QTest::keyClick(x, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(x, Qt::Key_Y, Qt::ControlModifier);
    runEventLoop();
    EXPECT_NEAR(text->position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(x->value(), 2500.0, 0.05);
    EXPECT_EQ(commands->doneCommands().size(), steps);
}

} // namespace
