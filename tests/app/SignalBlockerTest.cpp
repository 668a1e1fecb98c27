/*
 * Checks SignalBlocker, a guard that blocks signals on the objects given to it while it is alive.
 * The tests show null arguments are skipped, blocking ends with the scope, the destructor unblocks
 * whatever the state before, and a blocker given nothing is harmless.
 */
#include "app/SignalBlocker.h"

#include <QDoubleSpinBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SignalBlockerTest, BlocksTheGivenObjectsForItsScopeSkippingNulls)
{
    QDoubleSpinBox a, b, c, untouched;
    QSignalSpy spyA(&a, &QDoubleSpinBox::valueChanged), spyB(&b, &QDoubleSpinBox::valueChanged),
        spyC(&c, &QDoubleSpinBox::valueChanged), spyUntouched(&untouched, &QDoubleSpinBox::valueChanged);
    {
        // Nulls sit before, between and after the real objects.
        SignalBlocker blocker(&a, nullptr, &b, nullptr, nullptr, &c, nullptr, nullptr, nullptr);
        EXPECT_TRUE(a.signalsBlocked() && b.signalsBlocked() && c.signalsBlocked());
        a.setValue(1);
        b.setValue(2);
        c.setValue(3);
        untouched.setValue(4);
        EXPECT_EQ(spyA.count() + spyB.count() + spyC.count(), 0);
        // The spin box not given to the blocker still emits.
        EXPECT_EQ(spyUntouched.count(), 1);
    }
    a.setValue(5);
    b.setValue(6);
    c.setValue(7);
    EXPECT_EQ(spyA.count(), 1);
    EXPECT_EQ(spyB.count(), 1);
    EXPECT_EQ(spyC.count(), 1);
}

TEST(SignalBlockerTest, AlwaysUnblocksWhateverTheStateBefore)
{
    QDoubleSpinBox a;
    // Blocked before the guard; it still ends unblocked, so the guard does not restore the earlier
    // state.
    a.blockSignals(true);
    { SignalBlocker blocker(&a); }
    EXPECT_FALSE(a.signalsBlocked());

    // Nested blockers over one widget: the inner one unblocks it.
    SignalBlocker outer(&a);
    { SignalBlocker inner(&a); }
    // The outer guard is still alive, yet the inner one's destructor has unblocked the widget.
    EXPECT_FALSE(a.signalsBlocked());
}

TEST(SignalBlockerTest, AllNullsIsHarmless)
{
    SignalBlocker blocker;
}

} // namespace
