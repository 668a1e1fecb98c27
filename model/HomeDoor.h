#pragma once

#include "model/ClassDefinition.h"
#include "model/WallAttachment.h"

// A door: its kind (0 swing, 1 double swing, 2 double sliding, 3 single sliding) and
// its opening side (0, 1 towards -y of the wall frame, 2, 3 towards +y; 0 and 2 hinge
// at the far edge of the opening, 1 and 3 at the near edge).
class HomeDoor : public WallAttachment
{
public:
    HomeDoor() : WallAttachment(0.8f) {}

    static const ClassDefinition<HomeDoor>& staticDefinition();
    static void registerProperties(ClassDefinitionBase& definition);

    const char* className() const override { return "HomeDoor"; }
    int typeId() const override { return TypeHomeDoor; }
    const ClassDefinitionBase* classDefinition() const override { return &staticDefinition(); }
    int typeMask() const override { return MaskDoor; }
    // Also covers the swing of the leaves.
    OrientedBox2D outline() override;

    int doorType() const { return m_doorType; }
    int openType() const { return m_openType; }
    void setDoorType(int type);
    void setOpenType(int type);
    void cycleDoorType();
    void nextOpenType();

protected:
    ~HomeDoor() override = default;

private:
    int m_openType = 0;
    int m_doorType = 0;
};
