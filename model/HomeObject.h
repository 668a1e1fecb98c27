#pragma once

#include "model/ClassDefinition.h"
#include "model/EntityInterfaces.h"
#include "model/HomeEntityBase.h"
#include "model/WeakRef.h"

#include <QString>

class PlanSymbol;

// A piece of furniture: a library symbol drawn centred on the position, turned by
// the rotation and stretched by the scale. The symbol is referred to weakly; while
// it is missing the object is a placeholder that document queries leave out.
class HomeObject : public HomeEntityBase, public IRotatableEntity, public IResizableEntity, public IClonableEntity
{
public:
    HomeObject();
    explicit HomeObject(PlanSymbol* symbol);

    static const ClassDefinition<HomeObject>& staticDefinition();
    static void registerProperties(ClassDefinitionBase& definition);

    const char* className() const override { return "HomeObject"; }
    int typeId() const override { return TypeHomeObject; }
    const ClassDefinitionBase* classDefinition() const override { return &staticDefinition(); }
    void* queryInterface(int number) override;
    XmlNode* toXml(XmlDocument* document) override;
    // Finds the symbol again by its url in the symbol library.
    void fromXml(const XmlNode* element) override;
    int typeMask() const override { return MaskObject; }
    OrientedBox2D outline() override;
    // A drawing of one straight line is found within flatPieceReach of it.
    HomeEntityBase* hitTest(float x, float y) override;
    bool isTransient() const override;

    Vec2 position() override { return m_position; }
    bool setPosition(Vec2 position) override;
    // The symbol's box in metres times the scale; the scale itself without a symbol.
    Vec2 size() override;
    void setSize(Vec2 size) override;
    // The scale: the size in metres would round it on the way back.
    Vec2 savedSize() override { return m_scale; }
    void restoreSize(Vec2 saved) override { setScale(saved); }
    // Not along an axis on which the symbol has no extent, as setSize keeps the scale
    // there; without a symbol the scale is the size, which any axis can take.
    bool canResizeAlong(ResizeAxis along) override;
    Vec2 axis() override { return Vec2::fromAngle(m_rotate); }
    float rotation() override { return m_rotate; }
    // Brought into [0, 360).
    void setRotation(float degrees) override;
    Vec2 rotationCenter() override { return m_position; }
    EntityBase* clone() override;

    const Vec2& scale() const { return m_scale; }
    // Each component at least 1e-6: never zero, never mirrored.
    void setScale(Vec2 scale);
    // Null once the symbol is gone. Setting it emits nothing.
    PlanSymbol* symbol() const;
    void setSymbol(PlanSymbol* symbol);
    QString symbolUrl() const { return m_symbolUrl; }
    // Read from a file whose symbol the library does not have: the object keeps its
    // stored url and stays in the file, though it is a placeholder in the plan.
    bool isMissingSymbol() const { return m_missingSymbol; }

protected:
    ~HomeObject() override = default;

private:
    Vec2 m_scale{1.0f, 1.0f};
    Vec2 m_position;
    float m_rotate = 0.0f;
    QString m_symbolUrl;
    WeakRef m_symbol;
    bool m_missingSymbol = false;
};
