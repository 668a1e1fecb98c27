/*
 * Tests the base plan item against its entity: a new item sits in the given scene with no pen,
 * brush or rectangle of its own, shows only while the entity is active and visible, takes a z
 * value of a layer plus the entity's offset, and goes when the entity is destroyed. CountedItem
 * increments a fixture counter in its destructor and owns one child rectangle, so both deletions
 * and leftover scene items can be counted.
 */
#include "model/HomeEntityBase.h"
#include "view/QBaseHomeGraphicsItem.h"

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QPointer>

namespace {

class PlanEntity : public HomeEntityBase
{
public:
    explicit PlanEntity(int type = TypeHomePillar) : m_type(type) {}
    const char* className() const override { return "PlanEntity"; }
    int typeId() const override { return m_type; }
    const ClassDefinitionBase* classDefinition() const override { return nullptr; }
    int typeMask() const override { return 0; }

private:
    int m_type;
};

// Counts its own deletion, so a test can see when the item goes.
class CountedItem : public QBaseHomeGraphicsItem
{
public:
    CountedItem(QGraphicsScene* scene, HomeEntityBase* entity, int* deletions)
        : QBaseHomeGraphicsItem(nullptr, scene, entity), m_deletions(deletions)
    {
        // Parented to the item, so each CountedItem puts two items in the scene.
        child = new QGraphicsRectItem(0, 0, 10, 10, this);
    }
    ~CountedItem() override { ++*m_deletions; }
    QGraphicsRectItem* child;

private:
    int* m_deletions;
};

class QBaseHomeGraphicsItemTest : public ::testing::Test
{
protected:
    // Tests that destroy the entity themselves set the pointer to null so it is not destroyed a
    // second time here.
    void TearDown() override
    {
        if (entity)
            entity->destroy();
    }
    CountedItem* makeItem()
    {
        return new CountedItem(&scene, entity, &deletions);
    }

    QGraphicsScene scene;
    PlanEntity* entity = new PlanEntity();
    int deletions = 0;
};

TEST_F(QBaseHomeGraphicsItemTest, ItemIsInTheSceneAndDrawsNothingOfItsOwn)
{
    CountedItem* item = makeItem();
    EXPECT_EQ(item->scene(), &scene);
    EXPECT_EQ(item->entity(), entity);
    EXPECT_EQ(item->pen().style(), Qt::NoPen);
    EXPECT_EQ(item->brush().style(), Qt::NoBrush);
    EXPECT_TRUE(item->rect().isEmpty());
}

// The item shows exactly while the entity is both active and visible.
TEST_F(QBaseHomeGraphicsItemTest, VisibilityFollowsActiveAndVisible)
{
    // Each step's expectation is active AND visible at that moment; e.g. {true, false, true, true}
    // stays hidden after setActive(true) and shows only after setVisible(true).
    struct Row { bool activeAtStart, visibleAtStart; bool setActive, setVisible; };
    const Row rows[] = {
        {true, true, true, true},   {false, true, true, true}, {true, false, true, false},
        {true, false, true, true},  {true, true, false, true}, {false, false, true, false},
    };
    for (const Row& row : rows) {
        PlanEntity* e = new PlanEntity();
        e->setActive(row.activeAtStart);
        e->setVisible(row.visibleAtStart);
        auto* item = new CountedItem(&scene, e, &deletions);
        EXPECT_EQ(item->isVisible(), row.activeAtStart && row.visibleAtStart);
        e->setActive(row.setActive);
        EXPECT_EQ(item->isVisible(), row.setActive && row.visibleAtStart);
        e->setVisible(row.setVisible);
        EXPECT_EQ(item->isVisible(), row.setActive && row.setVisible);
        e->destroy();
    }
}

TEST_F(QBaseHomeGraphicsItemTest, ZValueIsTheLayerPlusTheOffset)
{
    entity->setZOffset(0.5f);
    CountedItem* item = makeItem();
    // 7.5 - 0.5 and 6.75 + 0.25 both give a layer of 7; the second check shows that an existing
    // item follows a later offset change.
    EXPECT_DOUBLE_EQ(item->zValue(), 7.5);
    entity->setZOffset(-0.25f);
    EXPECT_DOUBLE_EQ(item->zValue(), 6.75);
}

TEST_F(QBaseHomeGraphicsItemTest, DestroyingTheEntityDeletesTheItemAndItsChildrenAtOnce)
{
    makeItem();
    ASSERT_EQ(scene.items().size(), 2);
    entity->destroy();
    entity = nullptr;
    // Checked with no event loop turn in between, so the deletion happens at once rather than
    // being deferred.
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(scene.items().isEmpty());
}

TEST_F(QBaseHomeGraphicsItemTest, TwoItemsOfOneEntityBothGo)
{
    makeItem();
    makeItem();
    entity->destroy();
    entity = nullptr;
    EXPECT_EQ(deletions, 2);
}

// Any teardown order is safe: an item deleted first leaves no connection behind.
TEST_F(QBaseHomeGraphicsItemTest, EntitySignalsAfterTheSceneIsGoneTouchNothing)
{
    auto* ownScene = new QGraphicsScene();
    new CountedItem(ownScene, entity, &deletions);
    // The scene deletes the item before the entity goes; the signals that follow must reach
    // nothing, and the test passes by not crashing.
    delete ownScene;
    EXPECT_EQ(deletions, 1);
    entity->setActive(false);
    entity->setVisible(false);
    entity->setZOffset(1.0f);
}

} // namespace
