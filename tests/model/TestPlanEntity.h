#pragma once

#include "model/ClassDefinition.h"
#include "model/EntityInterfaces.h"
#include "model/HomeEntityBase.h"

#include <QString>

// A small plan entity for the base-class tests. An interface comes first among its
// bases, so its EntityBase part does not start at the object's address: property
// access and interface answers must adjust pointers to be right.
class TestPlanEntity : public IRotatableEntity, public HomeEntityBase, public IResizableEntity
{
public:
    explicit TestPlanEntity(int typeId = TypeHomePillar) : m_typeId(typeId) {}

    const char* className() const override { return "TestPlanEntity"; }
    int typeId() const override { return m_typeId; }
    const ClassDefinitionBase* classDefinition() const override { return &definition(); }
    int typeMask() const override { return MaskPillar; }

    void* queryInterface(int number) override
    {
        switch (number) {
        case MovableInterface: return static_cast<void*>(static_cast<IMovableEntity*>(this));
        case ResizableInterface: return static_cast<void*>(static_cast<IResizableEntity*>(this));
        case RotatableInterface: return static_cast<void*>(static_cast<IRotatableEntity*>(this));
        default: return nullptr;
        }
    }

    OrientedBox2D outline() override { return OrientedBox2D(Vec2(0, 0), m_size, Vec2::unitX, m_position); }

    Vec2 position() override { return m_position; }
    void setPosition(Vec2 p) override { m_position = p; }
    Vec2 size() override { return m_size; }
    void setSize(Vec2 s) override { m_size = s; }
    Vec2 axis() override { return Vec2::unitX; }
    float rotation() override { return m_rotation; }
    void setRotation(float degrees) override { m_rotation = degrees; }
    Vec2 rotationCenter() override { return m_position + m_size * 0.5f; }

    // Described like a registered class, but kept out of the registry.
    static const ExternalClassDefinition& definition()
    {
        static const ExternalClassDefinition d = [] {
            ExternalClassDefinition def("TestPlanEntity");
            registerHomeEntityProperties(def);
            def.addStringProperty("label", &TestPlanEntity::label);
            def.addVec2Property("position", &TestPlanEntity::m_position);
            def.addVec2Property("size", &TestPlanEntity::m_size);
            def.addFloatProperty("rotation", &TestPlanEntity::m_rotation);
            return def;
        }();
        return d;
    }

    QString label;

private:
    int m_typeId;
    Vec2 m_position;
    Vec2 m_size{1, 1};
    float m_rotation = 0;
};
