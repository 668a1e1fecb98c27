/*
 * Tests the document's scene index. entityAt returns the topmost visible, active entity whose
 * outline strictly contains a point and whose type passes a mask. entitiesInRect appends
 * overlapping matches in the order they were added. Entities leave the index when destroyed or
 * detached. Block gives the tests entities with an axis-aligned outline, typed as furniture or
 * pillar.
 */
#include "PlanFixture.h"

#include "model/HomeDoor.h"

using namespace plantest;

namespace {

// An axis-aligned block of a chosen type, standing in for furniture and pillars.
class Block : public HomeEntityBase
{
public:
    Block(int type, Vec2 min, Vec2 max) : m_type(type), m_min(min), m_max(max) {}
    const char* className() const override { return "Block"; }
    int typeId() const override { return m_type; }
    const ClassDefinitionBase* classDefinition() const override { return nullptr; }
    // Only TypeHomeObject maps to MaskObject; any other type is masked as a pillar.
    int typeMask() const override { return m_type == TypeHomeObject ? MaskObject : MaskPillar; }
    OrientedBox2D outline() override { return OrientedBox2D(m_min, m_max, Vec2::unitX, Vec2()); }

private:
    int m_type;
    Vec2 m_min;
    Vec2 m_max;
};

class I2DSceneManagerTest : public PlanFixture
{
protected:
    // Adding to the document is what puts the block into the scene index.
    Block* addBlock(int type, Vec2 min, Vec2 max)
    {
        auto* block = new Block(type, min, max);
        document()->addEntity(block);
        return block;
    }
};

TEST_F(I2DSceneManagerTest, EntityAtTable)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal, 0.2f);
    Block* sofa = addBlock(TypeHomeObject, Vec2(1, -0.5f), Vec2(2, 0.5f));
    Block* pillar = addBlock(TypeHomePillar, Vec2(3, -0.2f), Vec2(3.4f, 0.2f));
    Block* hidden = addBlock(TypeHomeObject, Vec2(10, 0), Vec2(11, 1));
    hidden->setVisible(false);
    Block* undone = addBlock(TypeHomeObject, Vec2(12, 0), Vec2(13, 1));
    undone->setActive(false);
    Block* preview = addBlock(TypeHomeObject, Vec2(14, 0), Vec2(15, 1));
    preview->setTransient(true);
    Block* lower = addBlock(TypeHomeObject, Vec2(20, 0), Vec2(21, 1));
    lower->setZOffset(-0.5f);
    // Three blocks with the same place and z offset; the one added last must win.
    addBlock(TypeHomeObject, Vec2(20, 0), Vec2(21, 1))->setZOffset(-0.5f);
    Block* newest = addBlock(TypeHomeObject, Vec2(20, 0), Vec2(21, 1));
    newest->setZOffset(-0.5f);

    const struct
    {
        const char* name;
        Vec2 point;
        unsigned mask;
        HomeEntityBase* expected;
    } cases[] = {
        {"empty space", Vec2(6, 6), ~0u, nullptr},
        {"wall alone", Vec2(0.5f, 0), ~0u, wall},
        {"furniture above the wall", Vec2(1.5f, 0), ~0u, sofa},
        {"pillar above all", Vec2(3.2f, 0), ~0u, pillar},
        {"mask keeps only walls", Vec2(1.5f, 0), MaskWall, wall},
        {"mask with nothing hit", Vec2(1.5f, 0), MaskText, nullptr},
        {"on the border is outside", Vec2(1, 0.3f), MaskObject, nullptr},
        {"invisible skipped", Vec2(10.5f, 0.5f), ~0u, nullptr},
        {"inactive skipped", Vec2(12.5f, 0.5f), ~0u, nullptr},
        {"preview found", Vec2(14.5f, 0.5f), ~0u, preview},
        {"equal z: most recently added", Vec2(20.5f, 0.5f), ~0u, newest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sceneIndex()->entityAt(c.point, c.mask), c.expected) << c.name;

    // Reactivation puts the block back into the index.
    undone->setActive(true);
    EXPECT_EQ(sceneIndex()->entityAt(Vec2(12.5f, 0.5f), ~0u), undone) << "found again after redo";
}

TEST_F(I2DSceneManagerTest, EntitiesInRectAppendsOverlappingCandidates)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal, 0.2f);
    auto* door = new HomeDoor();
    wall->addAttachment(door);
    door->setPosition(1.0f);
    Block* sofa = addBlock(TypeHomeObject, Vec2(1, 1), Vec2(2, 2));
    addBlock(TypeHomeObject, Vec2(8, 8), Vec2(9, 9));
    addBlock(TypeHomeObject, Vec2(1, 1), Vec2(2, 2))->setActive(false);

    std::vector<HomeEntityBase*> found;
    // The rectangle reaches the wall, its door at 1.0 and the sofa. The far block and the inactive
    // one are left out. The order follows addition, since the door was added before the sofa.
    sceneIndex()->entitiesInRect(found, BoundingBox2D(Vec2(0.5f, -1), Vec2(3, 3)), ~0u);
    EXPECT_EQ(found, (std::vector<HomeEntityBase*>{wall, door, sofa}));

    found.clear();
    sceneIndex()->entitiesInRect(found, BoundingBox2D(Vec2(0.5f, -1), Vec2(3, 3)), MaskDoor);
    sceneIndex()->entitiesInRect(found, BoundingBox2D(Vec2(0.5f, -1), Vec2(3, 3)), MaskDoor);
    EXPECT_EQ(found, (std::vector<HomeEntityBase*>{door, door})) << "doors are found; the list is only appended to";
}

TEST_F(I2DSceneManagerTest, DestroyedAndDetachedEntitiesLeaveTheIndex)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    auto* door = new HomeDoor();
    wall->addAttachment(door);
    EXPECT_EQ(sceneIndex()->size(), 2u);
    // Detaching removes the door from the index; re-attaching and destroying the wall then removes
    // both.
    door->detachFromWall();
    EXPECT_FALSE(sceneIndex()->contains(door));
    wall->addAttachment(door);
    wall->destroy();
    EXPECT_EQ(sceneIndex()->size(), 0u);
}

TEST_F(I2DSceneManagerTest, ManyRemovalsKeepTheOrderOfAddition)
{
    std::vector<Block*> blocks;
    for (int i = 0; i < 300; ++i)
        blocks.push_back(addBlock(TypeHomeObject, Vec2(0, 0), Vec2(1, 1)));
    // Destroys two of every three, keeping blocks 0, 3, ..., 297.
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0)
            blocks[i]->destroy();
    std::vector<HomeEntityBase*> found;
    sceneIndex()->entitiesInRect(found, BoundingBox2D(Vec2(0, 0), Vec2(2, 2)), ~0u);
    ASSERT_EQ(found.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(found[i], blocks[i * 3]);
    // All remaining blocks overlap at one z, so the last added, 297, is on top.
    EXPECT_EQ(sceneIndex()->entityAt(Vec2(0.5f, 0.5f), ~0u), blocks[297]);
}

} // namespace
