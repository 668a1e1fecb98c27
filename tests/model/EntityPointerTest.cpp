#include "TestPlanEntity.h"

#include "model/EntityPointer.h"

#include <gtest/gtest.h>

namespace {

TEST(EntityPointerTest, ReadsNullOnceItsEntityIsDestroyed)
{
    EntityPointer<TestPlanEntity> pointer;
    auto* entity = new TestPlanEntity();
    pointer.reset(entity);
    EXPECT_EQ(pointer.get(), entity);
    entity->destroy();
    EXPECT_FALSE(pointer);
}

// After a reset the first entity is no longer watched: its end leaves the second alone.
TEST(EntityPointerTest, AResetWatchesOnlyTheNewEntity)
{
    EntityPointer<TestPlanEntity> pointer;
    auto* first = new TestPlanEntity();
    auto* second = new TestPlanEntity();
    pointer.reset(first);
    pointer.reset(second);
    first->destroy();
    EXPECT_EQ(pointer.get(), second);
    pointer.destroy();
    EXPECT_FALSE(pointer);
}

TEST(EntityPointerTest, APointerThatGoesFirstLeavesNothingConnected)
{
    auto* entity = new TestPlanEntity();
    {
        EntityPointer<TestPlanEntity> pointer;
        pointer.reset(entity);
    }
    entity->destroy(); // would write through the freed pointer if it had stayed connected
}

} // namespace
