#pragma once

#include "model/EntityBase.h"
#include "model/OrientedBox2D.h"

#include <unordered_map>

class ClassDefinitionBase;
class HomeEntityBase;

using SaveIdMap = std::unordered_map<int, HomeEntityBase*>;

// Filter bits of the plan entity types.
enum EntityTypeMask {
    MaskWall = 1,
    MaskDoor = 2,
    MaskWindow = 4,
    MaskObject = 8,
    MaskPillar = 16,
    MaskText = 32,
    MaskDocument = 512,
};

// The drawing layer of a plan entity type id (0 to 8).
int layerOfType(int typeId);

// Base of the document and of every plan entity: change signals, save id, the
// active, transient and visible flags, the drawing order, the outline and hit test.
class HomeEntityBase : public EntityBase
{
public:
    HomeEntityBase() = default;

    virtual int typeMask() const = 0;
    // Reads the properties; a float or point coordinate beyond largestPlanValue reads
    // as 0, like a malformed number, so that no length, sum or product of them in the
    // plan's geometry can overflow.
    void fromXml(const XmlNode* element) override;
    virtual OrientedBox2D outline();
    // The entity itself when the point lies strictly inside its outline.
    virtual HomeEntityBase* hitTest(float x, float y);
    // Resolves references after a file was read.
    virtual void afterLoad(const SaveIdMap& entities);
    virtual void setActive(bool active);
    virtual bool isTransient() const { return m_transient; }

    bool isActive() const { return m_active; }
    bool isVisible() const { return m_visible; }
    float zOffset() const { return m_zOffset; }
    int saveId() const { return m_saveId; }
    void setSaveId(int id) { m_saveId = id; }

    void setVisible(bool visible);
    void setTransient(bool transient) { m_transient = transient; }
    void setZOffset(float offset);
    int layer() const { return layerOfType(typeId()); }
    float zValue() const { return float(layer()) + m_zOffset; }

    Signal<void(HomeEntityBase*)> changed;
    Signal<void(bool)> activeChanged;
    Signal<void(bool)> visibleChanged;
    Signal<void(double)> zChanged;

    // How far a click reaches across a piece with no width or no depth: a wall's grab
    // margin.
    static constexpr float flatPieceReach = 1.0f / 14;

    // A thousand kilometres, or a scale of a million: beyond any plan.
    static constexpr float largestPlanValue = 1e6f;

    // "saveId", "isVisible", "zOffset": registered first by every plan entity class.
    static void registerHomeEntityProperties(ClassDefinitionBase& definition);

protected:
    int m_saveId = 0;
    bool m_active = true;
    bool m_transient = false;
    bool m_visible = true;
    float m_zOffset = 0.0f;
};
