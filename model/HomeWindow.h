#pragma once

#include "model/ClassDefinition.h"
#include "model/WallAttachment.h"

// A window; a non-zero offset makes it a bay window whose panes stand that far from
// the body's middle line towards -y of the wall frame (+y when negative).
class HomeWindow : public WallAttachment
{
public:
    HomeWindow() : WallAttachment(1.5f) {}

    static const ClassDefinition<HomeWindow>& staticDefinition();
    static void registerProperties(ClassDefinitionBase& definition);

    const char* className() const override { return "HomeWindow"; }
    int typeId() const override { return TypeHomeWindow; }
    const ClassDefinitionBase* classDefinition() const override { return &staticDefinition(); }
    int typeMask() const override { return MaskWindow; }
    // Also covers the panes of a bay window.
    OrientedBox2D outline() override;

    float offset() const { return m_offset; }
    void setOffset(float offset);

protected:
    ~HomeWindow() override = default;

private:
    float m_offset = 0.0f;
};
