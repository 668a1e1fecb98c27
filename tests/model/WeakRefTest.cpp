#include "model/WeakRef.h"
#include "model/WeakRefBase.h"
#include "model/WeakRefCount.h"

#include <gtest/gtest.h>

namespace {

struct Target : WeakRefBase {};

TEST(WeakRefTest, ReadsNullOnceTheObjectIsGone)
{
    auto* target = new Target;
    WeakRef ref;
    ref.assign(target);
    EXPECT_EQ(ref.get(), target);
    delete target;
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(WeakRefTest, TwoHoldersShareOneRecord)
{
    auto* target = new Target;
    WeakRef first;
    WeakRef second;
    first.assign(target);
    second.assign(target);
    WeakRefCount* record = target->countBlock();
    EXPECT_EQ(record->refs, 3); // the object's own share plus two holders
    delete target;
    EXPECT_EQ(record->refs, 2);
    first.reset();
    EXPECT_EQ(second.get(), nullptr);
    second.reset(); // the last holder frees the record; ASan reports a leak or a double free otherwise
}

TEST(WeakRefTest, ReassigningReleasesTheOldRecord)
{
    auto* a = new Target;
    auto* b = new Target;
    WeakRef ref;
    ref.assign(a);
    delete a; // the record now lives only through ref
    ref.assign(b);
    EXPECT_EQ(ref.get(), b);
    ref.assign(b); // the same record again keeps it alive
    EXPECT_EQ(b->countBlock()->refs, 2);
    ref.assign(nullptr);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(b->countBlock()->refs, 1);
    delete b;
}

TEST(WeakRefTest, CopiesHoldTheirOwnShare)
{
    auto* target = new Target;
    auto* original = new WeakRef;
    original->assign(target);
    WeakRef copy(*original);
    WeakRef assigned;
    assigned = copy;
    delete original;
    EXPECT_EQ(copy.get(), target);
    EXPECT_EQ(assigned.get(), target);
    EXPECT_EQ(target->countBlock()->refs, 3);
    delete target;
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(assigned.get(), nullptr);
}

} // namespace
