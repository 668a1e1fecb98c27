#include "e2e/ProgramFixture.h"

#include "app/QPropertiesPanel.h"
#include "app/QWallOpWidget.h"
#include "model/HomeDocument.h"
#include "model/HomeText.h"
#include "view/Home2DView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

using PropertiesPanelPlacementTest = ProgramFixture;

// A label at the right edge of the view, in a window pushed toward the display's right
// edge: the panel beside it would run off the display, so it stands at the edge instead.
TEST_F(PropertiesPanelPlacementTest, ThePanelOfALabelAtTheRightEdgeStaysOnTheDisplay)
{
    const QRect display = window()->screen()->availableGeometry();
    window()->move(display.right() + 1 - window()->frameGeometry().width(), window()->y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window()->frameGeometry().right() == display.right(); }))
        << "the window did not move";

    auto* label = new HomeText();
    label->setText(QStringLiteral("阳台"));
    label->updateTextSize();
    // The label's middle 40 pixels inside the view's right edge.
    const int pixelsPerMetre = pixelAt(Vec2(1, 0)).x() - pixelAt(Vec2(0, 0)).x();
    const Vec2 middle(float(view()->viewport()->width() - 40 - pixelAt(Vec2(0, 0)).x()) / float(pixelsPerMetre), 2);
    label->setPosition(planAt(middle) - label->textSize() * 0.5f);
    HomeDocument::current()->addEntity(label);

    clickButton(ribbon()->form()._btnSelObj);
    click(middle);
    auto* panel = window()->findChild<QPropertiesPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->isVisible(); })) << "no panel for the clicked label";
    ASSERT_EQ(panel->currentEntity(), label);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_TRUE(QTest::qWaitFor([&] { return display.contains(panel->frameGeometry()); }))
        << "the panel runs off the display";
    screenshot("e2e-panel-at-right-edge.png", true);
}

} // namespace
