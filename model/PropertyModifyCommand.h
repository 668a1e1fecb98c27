#pragma once

#include "model/ICommand.h"
#include "model/Signal.h"
#include "model/Vec2.h"
#include "model/WallEndsRecord.h"

#include <QColor>
#include <QString>

#include <functional>
#include <string>
#include <variant>

class EntityBase;
class ICommandManager;
class PropertyDefinition;

// Announces that an undo or redo wrote a registered property straight into its
// entity, so that panels and editors can follow: (entity, property name).
extern Signal<void(EntityBase*, std::string&)> propertyChanged;

// The value one registered property had before an edit from the properties panel.
// Undo and redo swap it with the entity's current value, bypassing the setters. An edit
// of a wall's end moves the walls joined to it too: the command then keeps the ends of
// every wall its edits moved, and swaps all of them.
class PropertyModifyCommand : public ICommand
{
public:
    // Milliseconds from any fixed origin; only differences are used.
    using Clock = std::function<qint64()>;

    // Captures the property's current value: construct it before the change. The ends of
    // the walls an edit of a wall's end moves are kept only by record().
    PropertyModifyCommand(EntityBase* entity, const std::string& propertyName);

    void undo() override { swap(); }
    void redo() override { swap(); }

    // An editor's edit: runs the change and records the value from before it, unless the
    // change left the property as it was. The edit continues the burst on top of the undo
    // stack when that is the command recorded for the same entity and property, untouched
    // since, and the burst's last edit was less than two seconds ago; a continued burst
    // still announces a change, and one that ends where it began is no step any more.
    static void record(EntityBase* entity, const std::string& propertyName, const std::function<void()>& change);
    // Replaces the monotonic clock that bursts are timed with; null restores it.
    static void setClock(Clock clock);

    EntityBase* entity() const { return m_entity; }
    const std::string& propertyName() const { return m_propertyName; }
    // The number of walls whose ends are kept.
    std::size_t wallsKept() const { return m_ends.size(); }

private:
    using Value = std::variant<std::monostate, int, QString, float, Vec2, bool, double, unsigned int, QColor>;

    const PropertyDefinition* property() const;
    Value read(const PropertyDefinition& definition) const;
    void write(const PropertyDefinition& definition, const Value& value);
    void swap();
    // Runs an edit of the burst; an edit of a wall's end keeps the ends of the walls it moves.
    void runChange(const std::function<void()>& change);
    // True while the entity, and the walls its edits moved, hold what the command keeps.
    bool changesNothing() const;
    bool continuesBurst(EntityBase* entity, const std::string& propertyName, qint64 now) const;
    static void continueBurst(PropertyModifyCommand* top, ICommandManager* commands, qint64 now,
                              const std::function<void()>& change);

    EntityBase* m_entity;
    std::string m_propertyName;
    Value m_value;
    WallEndsRecord m_ends;
    // Only a command that record() pushed takes further edits of its burst, and only
    // until it is undone or redone; m_lastEdit is the time of the burst's last edit.
    bool m_burstOpen = false;
    qint64 m_lastEdit = 0;
};
