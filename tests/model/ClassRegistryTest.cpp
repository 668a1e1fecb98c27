/*
 * Checks the class registry. Definitions form a singly linked list that starts at
 * firstClassDefinition and continues through next. Each definition must be found by its exact name
 * and must create an entity that reports the same name and definition. Through TestPlanEntity's
 * own definition, the file also checks the order and types of the property table, that a
 * property's address reaches the member from an EntityBase pointer, and that copyProperties copies
 * every registered property.
 */
#include "TestPlanEntity.h"

#include "model/ClassDefinition.h"
#include "model/EntityBase.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(ClassRegistryTest, FindsEveryRegisteredClassByName)
{
    std::set<std::string> names;
    for (const ClassDefinitionBase* d = firstClassDefinition(); d; d = d->next) {
        SCOPED_TRACE(d->name);
        // insert returns false for a name already seen, so a class listed twice fails here.
        EXPECT_TRUE(names.insert(d->name).second) << "registered twice";
        EXPECT_EQ(findClassDefinition(d->name), d);

        // The registry name is the class's own name, which files use as the element name.
        EntityBase* entity = d->create();
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->className(), d->name);
        EXPECT_EQ(entity->classDefinition(), d);
        entity->destroy();
    }
    EXPECT_TRUE(names.count("TestPropEntity"));
}

TEST(ClassRegistryTest, UnknownNamesAreNull)
{
    // Lookup is exact and case-sensitive. TestPlanEntity has a definition reachable through
    // definition() yet is not found by name, and the empty name finds nothing.
    for (const char* name : {"WallAttachment", "", "testpropentity", "TestPlanEntity", "DL_LineData"})
        EXPECT_EQ(findClassDefinition(name), nullptr) << '"' << name << '"';
}

TEST(ClassRegistryTest, FindPropertyIsExactAndOrdered)
{
    const ClassDefinitionBase& d = TestPlanEntity::definition();
    const char* expected[] = {"saveId", "isVisible", "zOffset", "label", "position", "size", "rotation"};
    ASSERT_EQ(d.properties.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(d.properties[i].name, expected[i]);

    ASSERT_NE(d.findProperty("zOffset"), nullptr);
    EXPECT_EQ(d.findProperty("zOffset")->type, PropFloat);
    EXPECT_EQ(d.findProperty("saveId")->type, PropInt);
    EXPECT_EQ(d.findProperty("isVisible")->type, PropBool);
    EXPECT_EQ(d.findProperty("position")->type, PropVec2);
    // Property lookup is case-sensitive as well.
    EXPECT_EQ(d.findProperty("ZOffset"), nullptr);
    EXPECT_EQ(d.findProperty(""), nullptr);
}

TEST(ClassRegistryTest, AddressReachesTheMemberThroughEntityBase)
{
    auto* entity = new TestPlanEntity();
    EntityBase* base = entity;
    // The cast to EntityBase moves the pointer, so address is exercised with a base pointer that
    // differs from the object's start.
    ASSERT_NE(static_cast<void*>(base), static_cast<void*>(entity)); // the layout this test relies on
    const ClassDefinitionBase& d = TestPlanEntity::definition();
    EXPECT_EQ(d.findProperty("label")->address(base), &entity->label);
    d.findProperty("position")->valueIn<Vec2>(base) = Vec2(3, 4);
    EXPECT_EQ(entity->position(), Vec2(3, 4));
    entity->destroy();
}

TEST(ClassRegistryTest, CopyPropertiesCopiesEveryPropertyIncludingSaveId)
{
    auto* source = new TestPlanEntity();
    source->setSaveId(17);
    source->setVisible(false);
    source->setZOffset(-0.25f);
    source->label = QStringLiteral("copy me");
    source->setPosition(Vec2(1, 2));
    source->setSize(Vec2(3, 4));
    source->setRotation(45);
    auto* copy = new TestPlanEntity();

    TestPlanEntity::definition().copyProperties(source, copy);

    EXPECT_EQ(copy->saveId(), 17);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->zOffset(), -0.25f);
    EXPECT_EQ(copy->label, QStringLiteral("copy me"));
    EXPECT_EQ(copy->position(), Vec2(1, 2));
    EXPECT_EQ(copy->size(), Vec2(3, 4));
    EXPECT_EQ(copy->rotation(), 45);
    // isActive is not among the registered properties, so the copy keeps its own default of true.
    EXPECT_TRUE(copy->isActive()); // not a property
    source->destroy();
    copy->destroy();
}

} // namespace
