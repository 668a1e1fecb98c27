/*
 * Tests that bindClick and the two spin-box binders attach a binder object as a child of the
 * widget. That binder calls a lambda on each click or value change, and it dies with the widget.
 */
#include "app/QClickBinder.h"
#include "app/QSpinBinder.h"

#include <QDoubleSpinBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(QClickBinderTest, RunsTheActionOncePerClick)
{
    QPushButton button(QStringLiteral("Next"));
    button.show();
    int clicks = 0;
    bindClick(&button, [&] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(&button, Qt::LeftButton);
    // Space on the focused button is a click too, so with the two mouse clicks the count reaches
    // 3.
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
    // A right click does not click the button.
    QTest::mouseClick(&button, Qt::RightButton);
    EXPECT_EQ(clicks, 3);
}

TEST(QClickBinderTest, BinderIsAChildOfItsButtonAndDiesWithIt)
{
    auto button = std::make_unique<QPushButton>();
    int clicks = 0;
    bindClick(button.get(), [&] { ++clicks; });
    // Exactly one binder exists, and it is a child of the button.
    const QList<QClickBinder*> binders = button->findChildren<QClickBinder*>();
    ASSERT_EQ(binders.size(), 1);
    QPointer<QClickBinder> binder = binders.front();
    // Destroying the button destroys the binder as well, so the QPointer turns null, and the
    // action never ran.
    button.reset();
    EXPECT_TRUE(binder.isNull());
    EXPECT_EQ(clicks, 0);
}

TEST(QSpinBinderTest, BindSpinPassesTheNewValue)
{
    QDoubleSpinBox spin;
    spin.setRange(0, 100);
    spin.setSingleStep(2.5);
    spin.show();
    std::vector<double> values;
    bindSpin(&spin, [&](double v) { values.push_back(v); });
    // Two Up steps of 2.5 from 0 pass 2.5 and 5.0, and setValue(7) passes 7.0.
    QTest::keyClick(&spin, Qt::Key_Up);
    QTest::keyClick(&spin, Qt::Key_Up);
    spin.setValue(7);
    spin.setValue(7); // unchanged: no call
    EXPECT_EQ(values, (std::vector<double>{2.5, 5.0, 7.0}));
    ASSERT_EQ(spin.findChildren<QSpinBinder*>().size(), 1);
}

TEST(QSpinBinderTest, BindSpinChangedDropsTheValue)
{
    QDoubleSpinBox spin;
    spin.setRange(0, 100);
    spin.show();
    int calls = 0;
    bindSpinChanged(&spin, [&] { ++calls; });
    QTest::keyClick(&spin, Qt::Key_Up);
    spin.setValue(42);
    EXPECT_EQ(calls, 2);

    // Typed text changes the value as it is typed.
    spin.selectAll();
    QTest::keyClicks(&spin, QStringLiteral("13"));
    EXPECT_EQ(spin.value(), 13);
    EXPECT_EQ(calls, 4); // "1", then "13"
}

} // namespace
