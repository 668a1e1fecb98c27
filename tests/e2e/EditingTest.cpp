#include "e2e/DrawRoomFixture.h"

#include "app/QPropertiesPanel.h"
#include "app/QWallProperties.h"
#include "model/HomeText.h"
#include "support/NumberFields.h"
#include "support/RibbonTexts.h"
#include "view/SelectAndModifyHandler.h"
#include "view/QHomeScene2D.h"
#include "view/QWallGraphicsItem.h"

#include <QDoubleSpinBox>
#include <QGraphicsLineItem>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <sstream>

// Editing a drawn room as a person does: the wall's panel takes typed keys, walls are
// dragged by their ends and the drags undone and redone from the keyboard, a label is
// moved to the edge of the view; screenshots of each step are kept for looking at.
namespace {

class EditingTest : public DrawRoomFixture
{
protected:
    // The room drawn, and the select tool armed on the ribbon.
    void drawRoomAndSelect()
    {
        drawRoom();
        ASSERT_EQ(walls().size(), 4u);
        armSelectTool();
    }

    static void armSelectTool()
    {
        clickButton(ribbon()->form()._btnSelObj);
        ASSERT_EQ(IViewService2D::instance()->handler(1), static_cast<IView2DEventHandler*>(ribbon()->selectionTool()));
    }

    // Maximised for its life, so that the view reaches the right edge of the screen and
    // the ribbon shows all its groups.
    class Maximised
    {
    public:
        Maximised() : m_before(window()->size())
        {
            clickButton(ribbon()->maxRestoreButton());
            EXPECT_TRUE(QTest::qWaitFor([this] { return window()->width() > m_before.width(); }))
                << "the window did not maximise";
        }
        ~Maximised()
        {
            clickButton(ribbon()->maxRestoreButton());
            EXPECT_TRUE(QTest::qWaitFor([this] { return window()->size() == m_before; })) << "the window did not restore";
        }

    private:
        const QSize m_before;
    };

    static QPropertiesPanel* panel() { return window()->findChild<QPropertiesPanel*>(); }

    static QWallProperties* wallEditor()
    {
        return static_cast<QWallProperties*>(panel()->editorWidget(TypeHomeWall));
    }

    // Clicked with the select tool, the entity's panel shows.
    void select(Vec2 metres, HomeEntityBase* expected)
    {
        click(metres);
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel()->isVisible() && panel()->currentEntity() == expected; }))
            << "no panel for the clicked entity";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel()));
    }

    // Without a window manager, the display gives a window the keyboard when asked.
    static void activate(QWidget* topLevel)
    {
        topLevel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(topLevel)) << qPrintable(topLevel->objectName()) << " never became active";
    }

    // Clicked into, its text selected and replaced key by key, then left with Enter.
    static void typeInto(QDoubleSpinBox* field, const QString& text)
    {
        activate(field->window());
        QTest::mouseClick(field->findChild<QLineEdit*>(), Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The keys go to the plan view of the main window, made the active window first as
    // a person's click on its caption would.
    static void keyToView(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        activate(window());
        QTest::keyClick(view(), key, modifiers);
        tick();
    }

    // The lines a wall item draws, in the scene, and whether its ends are shown.
    static std::string drawnLines(const QWallGraphicsItem* item)
    {
        std::ostringstream out;
        for (const QGraphicsLineItem* line : {item->faceA(), item->faceB(), item->cap0(), item->cap1()}) {
            const QLineF l(line->mapToScene(line->line().p1()), line->mapToScene(line->line().p2()));
            out << "(" << std::round(l.x1() * 100) / 100 << ", " << std::round(l.y1() * 100) / 100 << ") to ("
                << std::round(l.x2() * 100) / 100 << ", " << std::round(l.y2() * 100) / 100 << ")"
                << (line->isVisible() ? "" : " hidden") << "; ";
        }
        return out.str();
    }

    // The middle of the label's first letter (a square of its height), in viewport pixels.
    static QPoint onFirstLetter(HomeText* label)
    {
        const float height = label->outline().localMax.y;
        const Vec2 pixel = view()->mapFromScene((label->position() + Vec2(height, height) * 0.5f) * 70.0f);
        return QPoint(qRound(pixel.x), qRound(pixel.y));
    }

    // Each wall's drawing against one computed afresh from the model: the walls whose
    // drawing is stale, numbered in plan order, with what they draw and what they should.
    std::string staleWalls() const
    {
        const std::vector<HomeWall*> plan = walls();
        std::ostringstream stale;
        for (QGraphicsItem* graphic : view()->scene()->items()) {
            auto* item = dynamic_cast<QWallGraphicsItem*>(graphic);
            if (!item)
                continue;
            const std::string drawn = drawnLines(item);
            item->updateGeometry();
            const std::string fresh = drawnLines(item);
            if (drawn != fresh)
                stale << "wall " << std::find(plan.begin(), plan.end(), item->entity()) - plan.begin() << " draws "
                      << drawn << "\n  should draw " << fresh << "\n";
        }
        return stale.str();
    }
};

TEST_F(EditingTest, ATypedThicknessClosesTheCornersOfTheJoinedWalls)
{
    drawRoomAndSelect();
    HomeWall* top = walls()[0];
    select({2.5f, 0}, top);
    typeInto(wallEditor()->ui._spThickness, QStringLiteral("300"));
    EXPECT_FLOAT_EQ(top->thickness(), 0.3f);
    screenshot("e2e-thickness-typed.png", true);
    // Away from the wall, so that its corners show without the selection's outline.
    click({2.5f, 2});
    screenshot("e2e-thickness-corners.png", true);
    EXPECT_EQ(staleWalls(), "") << "the joined walls' faces meet the new faces";

    keyToView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(top->thickness(), 0.1f) << "Ctrl+Z undoes the typing";
    screenshot("e2e-thickness-undone.png", true);
    EXPECT_EQ(staleWalls(), "") << "after the undo";
}

TEST_F(EditingTest, ThePanelShowsTheDraggedLengthAfterUndoAndRedo)
{
    drawRoomAndSelect();
    HomeWall* top = walls()[0];
    select({2.5f, 0}, top);
    QDoubleSpinBox* length = wallEditor()->ui._spLength;
    EXPECT_DOUBLE_EQ(length->value(), 5000.0);

    drag(pixelAt({5, 0}), pixelAt({4.5f, 0}));
    const double dragged = double(std::lround((top->position2() - top->position1()).length() * 1000));
    ASSERT_LT(dragged, 5000.0) << "the drag shortened the wall";
    auto shows = [length](double value) { return QTest::qWaitFor([&] { return length->value() == value; }, 2000); };
    EXPECT_TRUE(shows(dragged)) << "after the drag to " << dragged << " the panel shows " << length->value();
    screenshot("e2e-end-dragged.png", true);

    keyToView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NEAR((top->position2() - top->position1()).length(), 5.0f, 1e-4) << "Ctrl+Z undoes the drag";
    EXPECT_TRUE(shows(5000.0)) << "after the undo the panel shows " << length->value();
    screenshot("e2e-end-drag-undone.png", true);

    keyToView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_NEAR((top->position2() - top->position1()).length() * 1000, dragged, 0.5) << "Ctrl+Y redoes it";
    EXPECT_TRUE(shows(dragged)) << "after the redo the panel shows " << length->value();
    screenshot("e2e-end-drag-redone.png", true);
}

TEST_F(EditingTest, ThePanelOfALabelAtTheRightEdgeStaysOnTheScreen)
{
    const Maximised maximised;
    waitForPaint();

    clickButton(ribbon()->form()._btnText);
    const std::vector<HomeEntityBase*> texts = entitiesOf(TypeHomeText);
    ASSERT_EQ(texts.size(), 1u);
    auto* label = static_cast<HomeText*>(texts[0]);
    const QPoint grabbed = onFirstLetter(label);
    // It ends a little inside the view's right edge.
    const float pixelsPerMetre = 70.0f * view()->zoom();
    const Vec2 size = label->outline().localMax;
    const QPoint nearEdge(view()->viewport()->width() - 20 - qRound((size.x - size.y * 0.5f) * pixelsPerMetre), grabbed.y());
    armSelectTool();
    drag(grabbed, nearEdge);
    ASSERT_EQ(onFirstLetter(label), nearEdge) << "the label was dragged";

    // Away from it and back onto it: the panel is placed beside it afresh.
    clickPixel(QPoint(20, nearEdge.y()));
    ASSERT_TRUE(QTest::qWaitFor([] { return panel()->isHidden(); })) << "the click away keeps the label selected";
    clickPixel(nearEdge);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel()->isVisible() && panel()->currentEntity() == label; }))
        << "no panel for the label";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel()));
    const QRect screenArea = window()->screen()->availableGeometry();
    EXPECT_TRUE(screenArea.contains(panel()->frameGeometry()))
        << "the panel stands at " << panel()->frameGeometry().x() << ", " << panel()->frameGeometry().y() << ", "
        << panel()->frameGeometry().width() << " by " << panel()->frameGeometry().height() << " on a screen of "
        << screenArea.width() << " by " << screenArea.height();
    screenshot("e2e-label-at-right-edge.png", true);
}

// At the program's own font and style sheet, as the panel holds them.
TEST_F(EditingTest, EveryEditorShowsItsValuesWholeAndTheRibbonIsReadable)
{
    for (const EditorNumberFields& fields : editorNumberFields()) {
        QWidget* editor = panel()->editorWidget(fields.typeId);
        ASSERT_NE(editor, nullptr) << fields.name;
        expectFieldsShowTheirValuesWhole(editor, fields);
        EXPECT_TRUE(editor->grab().save(artifactPath(QStringLiteral("e2e-editor-%1.png").arg(QLatin1String(fields.name)))));
    }
    const Maximised maximised;
    const QImage shot = screenshot("e2e-ribbon-window.png");
    ASSERT_FALSE(shot.isNull());
    const QImage ribbonShot = shot.copy(QRect(ribbon()->mapTo(window(), QPoint(0, 0)), ribbon()->size()));
    EXPECT_TRUE(ribbonShot.save(artifactPath(QStringLiteral("e2e-ribbon.png"))));
    expectRibbonTextsReadable(ribbon(), ribbonShot);
}

} // namespace
