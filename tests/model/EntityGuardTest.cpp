/*
 * Checks EntityGuard, which sets a caller's entity pointer to null when that entity is destroyed.
 * Calling release disconnects a guard, so its pointer is left alone afterwards. Deleting a guard
 * that was never released disconnects it as well. The caller deletes each guard itself, whether or
 * not it was released.
 */
#include "TestPlanEntity.h"

#include "model/EntityGuard.h"

#include <gtest/gtest.h>

namespace {

TEST(EntityGuardTest, DestroyingTheEntityClearsTheWatchedPointer)
{
    EntityBase* watched = new TestPlanEntity();
    EntityGuard* guard = EntityGuard::create(&watched, watched);
    EXPECT_TRUE(guard->isWatching());
    watched->destroy();
    // The guard wrote null through the address of the pointer it was given.
    EXPECT_EQ(watched, nullptr);
    EXPECT_FALSE(guard->isWatching());
    guard->release(); // touches nothing of the destroyed entity
    delete guard;
}

TEST(EntityGuardTest, TypedPointerIsClearedToo)
{
    TestPlanEntity* wall = new TestPlanEntity();
    // The watched pointer may have the derived type, and it is still set to null.
    EntityGuard* guard = EntityGuard::create(&wall, wall);
    wall->destroy();
    EXPECT_EQ(wall, nullptr);
    delete guard;
}

TEST(EntityGuardTest, ReleasedGuardNoLongerWatches)
{
    auto* entity = new TestPlanEntity();
    EntityBase* watched = entity;
    EntityGuard* guard = EntityGuard::create(&watched, entity);
    guard->release();
    delete guard;
    entity->destroy(); // would write through a freed guard if release had not disconnected
    EXPECT_EQ(watched, static_cast<EntityBase*>(entity));
}

TEST(EntityGuardTest, DeletingAnUnreleasedGuardDisconnectsIt)
{
    auto* entity = new TestPlanEntity();
    EntityBase* watched = entity;
    delete EntityGuard::create(&watched, entity);
    entity->destroy();
    // The guard was deleted without release, so it no longer writes to watched.
    EXPECT_NE(watched, nullptr);
}

TEST(EntityGuardTest, ManyGuardsOnOneEntity)
{
    EntityBase* first = new TestPlanEntity();
    EntityBase* second = first;
    EntityBase* third = first;
    EntityGuard* guards[] = {EntityGuard::create(&first, first), EntityGuard::create(&second, second),
                             EntityGuard::create(&third, third)};
    guards[1]->release();
    first->destroy();
    EXPECT_EQ(first, nullptr);
    // Only the released guard stops watching; the other two guards on the same entity still clear
    // their pointers.
    EXPECT_NE(second, nullptr); // released: left alone
    EXPECT_EQ(third, nullptr);
    for (EntityGuard* g : guards)
        delete g;
}

TEST(EntityGuardTest, GuardOnNoEntity)
{
    EntityBase* watched = nullptr;
    EntityGuard* guard = EntityGuard::create(&watched, nullptr);
    EXPECT_FALSE(guard->isWatching());
    guard->release();
    delete guard;
}

} // namespace
