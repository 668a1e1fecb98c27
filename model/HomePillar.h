#pragma once

#include "model/ClassDefinition.h"
#include "model/EntityInterfaces.h"
#include "model/HomeEntityBase.h"

// A rectangular pillar centred on its position; it is never rotated.
class HomePillar : public HomeEntityBase, public IResizableEntity, public IClonableEntity
{
public:
    HomePillar() = default;

    static const ClassDefinition<HomePillar>& staticDefinition();
    static void registerProperties(ClassDefinitionBase& definition);

    const char* className() const override { return "HomePillar"; }
    int typeId() const override { return TypeHomePillar; }
    const ClassDefinitionBase* classDefinition() const override { return &staticDefinition(); }
    void* queryInterface(int number) override;
    int typeMask() const override { return MaskPillar; }
    OrientedBox2D outline() override;
    // A pillar of no width or depth is found within flatPieceReach of it.
    HomeEntityBase* hitTest(float x, float y) override;

    Vec2 position() override { return m_position; }
    bool setPosition(Vec2 position) override;
    Vec2 size() override { return m_size; }
    // Unchecked.
    void setSize(Vec2 size) override;
    Vec2 axis() override { return Vec2::unitX; }
    EntityBase* clone() override;

    int shape() const { return m_shape; }

protected:
    ~HomePillar() override = default;

private:
    Vec2 m_position;
    Vec2 m_size{0.4f, 0.4f};
    // Stored and saved; nothing draws by it yet.
    int m_shape = 0;
};
