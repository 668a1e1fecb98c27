/*
 * Checks a pillar entity: which editing interfaces it exposes, that its outline is a box centred
 * on its position with a fixed axis, and that cloning adds a full copy to the document. It offers
 * no rotation interface and stores its size exactly as given.
 */
#include "PlanFixture.h"

#include "model/HomePillar.h"
#include "model/SignalSafer.h"

using namespace plantest;

namespace {

class HomePillarTest : public PlanFixture
{
};

TEST_F(HomePillarTest, OffersMoveResizeAndCloneButNoRotation)
{
    auto* pillar = new HomePillar();
    document()->addEntity(pillar);
    EXPECT_EQ(entityInterface<IMovableEntity>(pillar), static_cast<IMovableEntity*>(pillar));
    EXPECT_EQ(entityInterface<IResizableEntity>(pillar), static_cast<IResizableEntity*>(pillar));
    EXPECT_EQ(entityInterface<IRotatableEntity>(pillar), nullptr);
    EXPECT_EQ(entityInterface<IClonableEntity>(pillar), static_cast<IClonableEntity*>(pillar));
    EXPECT_EQ(pillar->queryInterface(4), nullptr);
    EXPECT_EQ(pillar->typeMask(), int(MaskPillar));
    EXPECT_EQ(pillar->layer(), 7);
}

TEST_F(HomePillarTest, OutlineIsCentredAndNeverTurns)
{
    auto* pillar = new HomePillar();
    document()->addEntity(pillar);
    // A new pillar starts 0.4 m square.
    EXPECT_EQ(pillar->size(), Vec2(0.4f, 0.4f));
    IResizableEntity* resizable = entityInterface<IResizableEntity>(pillar);
    trace.watchChanged(pillar, "pillar");
    EXPECT_TRUE(resizable->setPosition(Vec2(2, 1)));
    resizable->setSize(Vec2(0.6f, -0.2f)); // stored as given
    // Each setter emits changed once, even for a size with a negative component.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"pillar.changed", "pillar.changed"}));

    const OrientedBox2D box = pillar->outline();
    EXPECT_EQ(box.origin, Vec2(2, 1));
    EXPECT_EQ(box.axis, Vec2(1, 0));
    // The box spans half the size on each side of the origin, so a depth of -0.2 gives localMin.y
    // = 0.1 and localMax.y = -0.1, with min above max.
    EXPECT_EQ(box.localMin, Vec2(-0.3f, 0.1f));
    EXPECT_EQ(box.localMax, Vec2(0.3f, -0.1f));
    EXPECT_EQ(resizable->axis(), Vec2(1, 0));
    EXPECT_EQ(resizable->resizeMode(), 2);
}

TEST_F(HomePillarTest, CloneCopiesEveryPropertyIntoTheDocument)
{
    auto* pillar = new HomePillar();
    document()->addEntity(pillar);
    pillar->setSaveId(12);
    pillar->setPosition(Vec2(3, 4));
    pillar->setSize(Vec2(0.5f, 0.7f));
    pillar->setZOffset(2);
    int added = 0;
    SignalConnectionList connections;
    connections.connectFunction(document()->entityAdded, [&](HomeDocument*, HomeEntityBase*) { ++added; });

    // clone() adds the copy to the document itself, so entityAdded fires once and the copy is the
    // last entity, carrying every property shown set above.
    auto* copy = dynamic_cast<HomePillar*>(pillar->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, pillar);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(document()->entities().back(), copy);
    EXPECT_EQ(copy->saveId(), 12);
    EXPECT_EQ(copy->position(), Vec2(3, 4));
    EXPECT_EQ(copy->size(), Vec2(0.5f, 0.7f));
    EXPECT_EQ(copy->zOffset(), 2.0f);
    EXPECT_TRUE(copy->isActive());
    EXPECT_FALSE(copy->isTransient());
}

} // namespace
