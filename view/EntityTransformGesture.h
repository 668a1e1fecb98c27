#pragma once

#include "model/EntityInterfaces.h"
#include "model/SignalSafer.h"

class EntityBase;
class EntityTransformCommand;
class HomeEntityBase;

// One resize or rotate drag of one entity. The interfaces and the undo record are
// taken at the press and kept to the end, whatever the selection does meanwhile. The
// drag ends at the release, at the tool's deactivation, or by itself when the entity
// leaves the plan under it.
class EntityTransformGesture
{
public:
    EntityTransformGesture() = default;
    ~EntityTransformGesture();
    EntityTransformGesture(const EntityTransformGesture&) = delete;
    EntityTransformGesture& operator=(const EntityTransformGesture&) = delete;

    // Records the state of the given parts and announces a running transform.
    void begin(HomeEntityBase* entity, IResizableEntity* resizable, IRotatableEntity* rotatable);
    // Pushes the record when the entity differs from its state at the begin, and
    // drops it when nothing changed, so that no change escapes undo.
    void finish();
    // Puts back, bit for bit, what the entity stored at the begin: a state worked out
    // again from the outline could round.
    void restoreStart();

    bool isRunning() const { return m_command != nullptr; }
    IResizableEntity* resizable() const { return m_resizable; }
    IRotatableEntity* rotatable() const { return m_rotatable; }

private:
    struct State
    {
        Vec2 position;
        Vec2 size;
        float rotation = 0.0f;
        bool operator==(const State& other) const
        {
            return position == other.position && size == other.size && rotation == other.rotation;
        }
    };

    State currentState() const;
    // An entity deleted or undone under the drag returns to its state at the begin and
    // leaves no record: a record of an inactive entity could outlive it.
    void onEntityActiveChanged(bool active);
    void onEntityDestroyed(EntityBase* entity);
    void end();

    IResizableEntity* m_resizable = nullptr;
    IRotatableEntity* m_rotatable = nullptr;
    EntityTransformCommand* m_command = nullptr;
    State m_start;
    SignalConnectionList m_entityWatch;
};
