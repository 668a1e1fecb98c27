#include "e2e/DrawRoomFixture.h"

#include "app/QHelpWidget.h"
#include "app/QPropertiesPanel.h"
#include "view/ChildViewEventHandler.h"

#include <QAbstractButton>
#include <QTest>
#include <QToolBox>

// Screenshots of the program as a person sees it, kept for looking at: the ribbon, both
// pages of the symbol dock, the help window, and a selected wall with its panel. They
// show the whole display: the panel and the help window are windows of their own.
namespace {

class ShowcaseTest : public DrawRoomFixture
{
protected:
    // Opens a page of the symbol dock by clicking its title.
    void openSymbolPage(int index)
    {
        auto* pages = window()->findChild<QToolBox*>(QStringLiteral("toolBox"));
        ASSERT_NE(pages, nullptr);
        QList<QAbstractButton*> titles;
        for (QAbstractButton* button : pages->findChildren<QAbstractButton*>())
            if (button->objectName() == QLatin1String("qt_toolbox_toolboxbutton"))
                titles.push_back(button);
        ASSERT_EQ(titles.size(), 2);
        std::sort(titles.begin(), titles.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->y() < b->y(); });
        clickButton(titles[index]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pages->currentIndex() == index; }, 30000));
    }
};

TEST_F(ShowcaseTest, TheRibbonTheSymbolPagesAndTheHelpWindow)
{
    // Maximised, as the ribbon's five groups need more than the starting width.
    const QSize before = window()->size();
    clickButton(ribbon()->maxRestoreButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window()->width() > before.width(); }, 30000))
        << "the window did not maximise";
    openSymbolPage(1);
    screenshot("e2e-ribbon-symbol-page2.png", true);
    openSymbolPage(0);
    screenshot("e2e-ribbon-symbol-page1.png", true);
    clickButton(ribbon()->maxRestoreButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window()->size() == before; }, 30000))
        << "the window did not restore";

    clickButton(ribbon()->form()._btnHelp);
    QWidget* help = ribbon()->help();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help, 30000)) << "the help window never showed";
    screenshot("e2e-help.png", true);
    help->close();
}

TEST_F(ShowcaseTest, ASelectedWallShowsItsPanel)
{
    drawRoom();
    ASSERT_EQ(walls().size(), 4u);
    clickButton(ribbon()->form()._btnSelObj);
    click({2.5f, 4});
    auto* panel = window()->findChild<QPropertiesPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->isVisible(); }, 30000)) << "no panel for the clicked wall";
    EXPECT_EQ(panel->currentEntity(), walls()[2]) << "the bottom wall";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel, 30000));
    screenshot("e2e-selected-wall.png", true);
}

} // namespace
