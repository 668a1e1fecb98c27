/*
 * Checks common entity behaviour: initial flags, the signals each setter emits, layer and z value
 * per type, strict hit testing, the destroyed signal, interface queries, and the XML round trip.
 * SignalLog subscribes to the changed, activeChanged, visibleChanged and zChanged signals of one
 * entity and records each emission as text, so a test can compare the whole sequence at once.
 * Entities are released through destroy, which emits destroyed while the object can still be read.
 */
#include "TestPlanEntity.h"

#include "model/EntityBase.h"
#include "model/HomeEntityBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every signal of one entity as text.
struct SignalLog
{
    explicit SignalLog(HomeEntityBase* e)
    {
        e->changed.connectFunction([this](HomeEntityBase*) { log.push_back("changed"); });
        e->activeChanged.connectFunction([this](bool v) { log.push_back(std::string("active ") + (v ? "1" : "0")); });
        e->visibleChanged.connectFunction([this](bool v) { log.push_back(std::string("visible ") + (v ? "1" : "0")); });
        e->zChanged.connectFunction([this](double z) { log.push_back("z " + std::to_string(z)); });
    }
    std::vector<std::string> log;
};

TEST(HomeEntityBaseTest, InitialState)
{
    auto* e = new TestPlanEntity();
    EXPECT_TRUE(e->isActive());
    EXPECT_FALSE(e->isTransient());
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->zOffset(), 0);
    EXPECT_EQ(e->saveId(), 0);
    e->destroy();
}

TEST(HomeEntityBaseTest, FlagSettersEmitOnlyTheirOwnSignalEvenWhenUnchanged)
{
    auto* e = new TestPlanEntity(TypeHomePillar);
    SignalLog spy(e);
    // The entity starts active, so this emission shows that the setter emits without comparing the
    // old and new values.
    e->setActive(true);
    e->setActive(false);
    e->setVisible(true);
    e->setVisible(false);
    // setTransient emits none of the logged signals, and none of these setters emits changed.
    e->setTransient(true);
    e->setZOffset(0.5f);
    e->setZOffset(0.5f);
    // An offset of 0.5 on a pillar is reported as z 7.5, so zChanged carries the resulting z value
    // rather than the offset, once per call.
    EXPECT_EQ(spy.log, (std::vector<std::string>{"active 1", "active 0", "visible 1", "visible 0",
                                                 "z 7.500000", "z 7.500000"}));
    EXPECT_FALSE(e->isActive());
    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(e->isTransient());
    e->destroy();
}

TEST(HomeEntityBaseTest, LayersAndZValues)
{
    // The expected layer for each type id from 0 to 8.
    const int layers[] = {0, 1, 2, 2, 3, 0, 0, 7, 3};
    for (int id = 0; id < int(std::size(layers)); ++id)
        EXPECT_EQ(layerOfType(id), layers[id]) << id;

    struct Row { int typeId; float zOffset; float zValue; };
    const Row rows[] = {
        {TypeHomePillar, 0.5f, 7.5f},
        {TypeHomeDoor, -1.0f, 1.0f},
        {TypeHomeWall, 0.0f, 1.0f},
        {TypeHomeText, 0.25f, 3.25f},
        {TypeHomeDocument, 0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        auto* e = new TestPlanEntity(row.typeId);
        e->setZOffset(row.zOffset);
        EXPECT_EQ(e->layer(), layerOfType(row.typeId));
        // The z value depends on both the type and the offset: 0.5 on a pillar gives 7.5, while 0
        // on a wall gives 1.
        EXPECT_EQ(e->zValue(), row.zValue) << row.typeId;
        e->destroy();
    }
}

TEST(HomeEntityBaseTest, HitTestIsStrict)
{
    auto* e = new TestPlanEntity();
    // The box spans (1,1) to (3,2), so position is its corner. Every point on an edge counts as
    // outside.
    e->setPosition(Vec2(1, 1));
    e->setSize(Vec2(2, 1));
    EXPECT_EQ(e->hitTest(2, 1.5f), e);
    EXPECT_EQ(e->hitTest(1, 1.5f), nullptr); // on the border
    EXPECT_EQ(e->hitTest(3, 2), nullptr);
    EXPECT_EQ(e->hitTest(0, 0), nullptr);
    e->destroy();
}

TEST(EntityBaseTest, DestroyEmitsDestroyedWhileTheEntityIsReadable)
{
    auto* e = new TestPlanEntity();
    e->setZOffset(0.75f);
    SignalLog spy(e);
    spy.log.clear();
    float seenZ = 0;
    EntityBase* seen = nullptr;
    e->destroyed.connectFunction([&](EntityBase* entity) {
        seen = entity;
        // The entity's members are still readable inside the slot: the offset set before destroy
        // comes back as 0.75.
        seenZ = static_cast<TestPlanEntity*>(entity)->zOffset();
    });
    e->destroy();
    EXPECT_EQ(seen, static_cast<EntityBase*>(e));
    EXPECT_EQ(seenZ, 0.75f);
    EXPECT_TRUE(spy.log.empty()); // deletion emits none of the other signals
}

TEST(EntityBaseTest, DestroyedSlotMayDisconnectOthers)
{
    auto* e = new TestPlanEntity();
    int calls = 0;
    Signal<void(EntityBase*)>::Callback second;
    // second is read by reference when this slot runs, which is after it was assigned below.
    // Disconnecting during the emission therefore stops a slot that has not been called yet.
    e->destroyed.connectFunction([&](EntityBase* entity) { entity->destroyed.disconnect(second); });
    second = e->destroyed.connectFunction([&](EntityBase*) { ++calls; });
    e->destroy();
    EXPECT_EQ(calls, 0);
}

TEST(EntityBaseTest, QueryInterfaceAnswersCorrectlyCastPointers)
{
    auto* e = new TestPlanEntity();
    EntityBase* base = e;
    // The answer must equal the pointer cast to that interface, which can differ from the object's
    // address under multiple inheritance.
    EXPECT_EQ(base->queryInterface(MovableInterface), static_cast<void*>(static_cast<IMovableEntity*>(e)));
    EXPECT_EQ(entityInterface<IResizableEntity>(base), static_cast<IResizableEntity*>(e));
    EXPECT_EQ(entityInterface<IRotatableEntity>(base), static_cast<IRotatableEntity*>(e));
    EXPECT_EQ(entityInterface<IClonableEntity>(base), nullptr);
    // Ids outside the known interfaces answer null, and so does a null entity.
    EXPECT_EQ(base->queryInterface(4), nullptr);
    EXPECT_EQ(base->queryInterface(-1), nullptr);
    EXPECT_EQ(entityInterface<IMovableEntity>(nullptr), nullptr);

    // The answers are usable through their own types.
    entityInterface<IMovableEntity>(base)->setPosition(Vec2(2, 3));
    entityInterface<IRotatableEntity>(base)->setRotation(30);
    EXPECT_EQ(e->position(), Vec2(2, 3));
    EXPECT_EQ(e->rotation(), 30);
    EXPECT_EQ(entityInterface<IResizableEntity>(base)->resizeMode(), 2);
    e->destroy();
}

TEST(EntityBaseTest, XmlElementCarriesTheRegisteredPropertiesAndReadsBack)
{
    auto* e = new TestPlanEntity();
    e->setSaveId(4);
    e->setVisible(false);
    e->setZOffset(0.5f);
    e->label = QStringLiteral("L");
    XmlDocument doc;
    XmlNode* element = e->toXml(&doc);
    EXPECT_STREQ(element->name(), "TestPlanEntity");
    // toXml creates the element in doc but attaches it to no parent.
    EXPECT_EQ(element->parent(), nullptr); // not appended anywhere
    EXPECT_STREQ(xmlAttributeValue(element, "saveId"), "4");
    EXPECT_STREQ(xmlAttributeValue(element, "isVisible"), "0");
    // Floats are written with twelve decimals and flags as 0 or 1. Attributes follow the registry
    // order, so saveId comes first.
    EXPECT_STREQ(xmlAttributeValue(element, "zOffset"), "0.500000000000");
    EXPECT_STREQ(element->first_attribute()->name(), "saveId");

    auto* back = new TestPlanEntity();
    back->fromXml(element);
    EXPECT_EQ(back->saveId(), 4);
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(back->zOffset(), 0.5f);
    EXPECT_EQ(back->label, QStringLiteral("L"));
    e->destroy();
    back->destroy();
}

} // namespace
