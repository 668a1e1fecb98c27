#pragma once

#include "model/ICommand.h"
#include "model/Signal.h"
#include "model/Vec2.h"

#include <QColor>
#include <QString>

#include <functional>
#include <string>

class EntityBase;
class PropertyDefinition;

// Announces that an undo or redo wrote a registered property straight into its
// entity, so that panels and editors can follow: (entity, property name).
extern Signal<void(EntityBase*, std::string&)> propertyChanged;

// The value one registered property had before an edit from the properties panel.
// Undo and redo swap it with the entity's current value, bypassing the setters.
class PropertyModifyCommand : public ICommand
{
public:
    // Milliseconds from any fixed origin; only differences are used.
    using Clock = std::function<qint64()>;

    // Captures the property's current value: construct it before the change.
    PropertyModifyCommand(EntityBase* entity, const std::string& propertyName);

    void undo() override { swap(); }
    void redo() override { swap(); }

    // Called just before an editor changes the property. Pushes a command unless the
    // edit continues a burst: the top of the undo stack is the command recorded for
    // the same entity and property, untouched since, and the last edit of the burst
    // was less than two seconds ago. A continued burst still announces a change.
    static void record(EntityBase* entity, const std::string& propertyName);
    // Replaces the monotonic clock that bursts are timed with; null restores it.
    static void setClock(Clock clock);

    EntityBase* entity() const { return m_entity; }
    const std::string& propertyName() const { return m_propertyName; }

private:
    const PropertyDefinition* property() const;
    void capture(const PropertyDefinition& definition);
    void swap();
    bool continuesBurst(EntityBase* entity, const std::string& propertyName, qint64 now) const;

    EntityBase* m_entity;
    std::string m_propertyName;
    QString m_stringValue;
    Vec2 m_vec2Value;
    int m_intValue = 0;
    float m_floatValue = 0.0f;
    double m_doubleValue = 0.0;
    unsigned int m_uintValue = 0;
    bool m_boolValue = false;
    QColor m_colorValue;
    // Only a command that record() pushed takes further edits of its burst, and only
    // until it is undone or redone; m_lastEdit is the time of the burst's last edit.
    bool m_burstOpen = false;
    qint64 m_lastEdit = 0;
};
