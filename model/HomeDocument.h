#pragma once

#include "model/ClassDefinition.h"
#include "model/HomeEntityBase.h"

#include <QByteArray>
#include <QString>

#include <list>
#include <unordered_map>
#include <vector>

// The plan: the ordered list of its top-level entities (walls, furniture, pillars,
// texts). Doors and windows belong to their walls. There is one current document
// for the whole run; New and Open empty it with clear() instead of replacing it.
class HomeDocument : public HomeEntityBase
{
public:
    HomeDocument() = default;
    ~HomeDocument() override;

    static const ClassDefinition<HomeDocument>& staticDefinition();
    static void registerProperties(ClassDefinitionBase&) {}

    // The root element with "entities": numbers every entity by its list index first.
    XmlNode* toXml(XmlDocument* document) override;

    const char* className() const override { return "HomeDocument"; }
    int typeId() const override { return TypeHomeDocument; }
    const ClassDefinitionBase* classDefinition() const override { return &staticDefinition(); }
    int typeMask() const override { return MaskDocument; }

    // Creates the document, makes it current and emits documentCreated.
    static HomeDocument* newDocument();
    static HomeDocument* current() { return s_current; }

    // Appends, emits entityAdded, indexes it, and forgets it again when it is destroyed.
    void addEntity(HomeEntityBase* entity);
    void removeEntity(EntityBase* entity);
    // Emits clearing, deletes every command, then destroys every entity in list order.
    void clear();
    // True while clear() destroys the entities: what an entity would do for a neighbour
    // that the same clear destroys next (a wall redrawing its corners) can be left out.
    bool isClearing() const { return m_clearing; }

    const std::vector<HomeEntityBase*>& entities() const { return m_entities; }
    // Active, non-transient entities of the type id (0: every type), in list order, appended.
    void collectEntities(std::list<HomeEntityBase*>& list, int typeId) const;
    void collectEntitiesVector(std::vector<HomeEntityBase*>& vector, int typeId) const;
    static bool isSaveable(const HomeEntityBase* entity);
    // What the file writer keeps: the saveable entities, and furniture read with a
    // symbol the library lacks, so that a missing library entry never loses it.
    static bool isKeptInFile(const HomeEntityBase* entity);
    // The outlines of what the plan holds: the active, non-transient entities. What was
    // deleted or undone (kept for undo) and a tool's preview are left out, so that an
    // export of the same plan is the same whatever happened before it.
    BoundingBox2D contentsRect() const;
    // The extreme zOffset among the entities on the drawing layer of that type; 0 when none.
    float maxZOffset(int typeId) const;
    float minZOffset(int typeId) const;
    // The offset that brings the box against a near horizontal or vertical wall or a
    // pillar (gap under 0.2 m); true when it snapped. Inactive walls and pillars are skipped.
    bool snapToWalls(const BoundingBox2D& box, Vec2& offset) const;

    // Writes the plan and the imported symbols, enciphered, replacing the file at once:
    // on failure the old file keeps its bytes and error (when given) says why. A folder,
    // pipe or device at path is refused.
    bool saveToFile(const QString& path, QString* error = nullptr);
    // Adds the plan of a file to the document. The file is checked first: a refused
    // one changes neither the document nor the symbol library.
    bool loadFromFile(const QString& path);

    // The 8-byte key of plan files: the one set, or the built-in one.
    static QByteArray fileKey();
    static QByteArray defaultFileKey();
    // Only an 8-byte key is taken; answers whether it was.
    static bool setFileKey(const QByteArray& key);
    // Deeper elements are refused on load; real files nest 7 deep.
    static constexpr int maxXmlDepth = 32;

    Signal<void(HomeDocument*, HomeEntityBase*)> entityAdded;
    // Every entity is about to be destroyed: a view may let go of all it shows of them at once.
    Signal<void(HomeDocument*)> clearing;
    static Signal<void(HomeDocument*)> documentCreated;

private:
    template <typename Compare>
    float extremeZOffset(int typeId, Compare better) const;
    // False when the entity is not among those clear() destroys (one added meanwhile).
    bool forgetDoomed(EntityBase* entity);
    void endClearing();

    std::vector<HomeEntityBase*> m_entities;
    // While clear() runs: the entities it destroys, in list order, and the one it is at.
    std::vector<HomeEntityBase*> m_doomed;
    std::size_t m_doomedAt = 0;
    // Where each doomed entity not yet destroyed stands, listed at the first one destroyed
    // out of order.
    std::unordered_map<const EntityBase*, std::size_t> m_doomedPlaces;
    bool m_doomedIndexed = false;
    bool m_clearing = false;
    static HomeDocument* s_current;
    static QByteArray s_fileKey;
};
