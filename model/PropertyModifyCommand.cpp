/*
 * Records edits of registered properties as undo steps and merges quick repeated edits of one
 * property into a single step. record runs each edit inside a command built before it and pushes
 * the command only if the value changed. Later edits of the same entity and property go into the
 * command still on top of the undo stack. Undo and redo both call swap, which exchanges the stored
 * and current values through the registry's property addresses, closes the burst and announces the
 * change. Bursts are timed with one replaceable clock shared by all commands.
 */
#include "model/PropertyModifyCommand.h"

#include "model/AppLog.h"

#include "model/ClassDefinitionBase.h"
#include "model/EntityBase.h"
#include "model/HomeEntityBase.h"
#include "model/HomeWall.h"
#include "model/ICommandManager.h"

#include <chrono>
#include <memory>
#include <type_traits>

// Defined here and emitted by swap after every undo or redo that found its property.
Signal<void(EntityBase*, std::string&)> propertyChanged;

namespace {

// Edits less than 2000 ms apart join one burst: with the last edit at 10000, an edit at 11999
// continues the burst and one at 12000 starts a new command.
const qint64 burstGapMs = 2000;

qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

PropertyModifyCommand::Clock& burstClock()
{
    // Shared by every command; setClock replaces the function held here.
    static PropertyModifyCommand::Clock current = steadyMilliseconds;
    return current;
}

// An end of a wall carries the walls joined to it along, and they take their places by
// projection: the command keeps their ends as stored instead of working them out again.
bool movesJoinedWalls(const EntityBase* entity, const std::string& propertyName)
{
    return entity && entity->typeId() == TypeHomeWall && (propertyName == "position1" || propertyName == "position2");
}

} // namespace

PropertyModifyCommand::PropertyModifyCommand(EntityBase* entity, const std::string& propertyName)
    : m_entity(entity)
    , m_propertyName(propertyName)
{
    // A property the class does not register leaves the value as monostate, which write later
    // skips.
    if (const PropertyDefinition* definition = property())
        m_value = read(*definition);
}

void PropertyModifyCommand::setClock(Clock clock)
{
    burstClock() = clock ? std::move(clock) : Clock(steadyMilliseconds);
}

const PropertyDefinition* PropertyModifyCommand::property() const
{
    const ClassDefinitionBase* definition = m_entity ? m_entity->classDefinition() : nullptr;
    return definition ? definition->findProperty(m_propertyName) : nullptr;
}

PropertyModifyCommand::Value PropertyModifyCommand::read(const PropertyDefinition& definition) const
{
    void* object = m_entity;
    switch (definition.type) {
    // Each case reads the field with the C++ type that matches its type code, so write later
    // assigns through the same type; an unknown code gives monostate.
    case PropInt: return Value(std::in_place_type<int>, definition.valueIn<int>(object));
    case PropString: return Value(std::in_place_type<QString>, definition.valueIn<QString>(object));
    case PropFloat: return Value(std::in_place_type<float>, definition.valueIn<float>(object));
    case PropVec2: return Value(std::in_place_type<Vec2>, definition.valueIn<Vec2>(object));
    case PropBool: return Value(std::in_place_type<bool>, definition.valueIn<bool>(object));
    case PropDouble: return Value(std::in_place_type<double>, definition.valueIn<double>(object));
    case PropUInt: return Value(std::in_place_type<unsigned int>, definition.valueIn<unsigned int>(object));
    case PropColor: return Value(std::in_place_type<QColor>, definition.valueIn<QColor>(object));
    }
    return Value();
}

void PropertyModifyCommand::write(const PropertyDefinition& definition, const Value& value)
{
    void* object = m_entity;
    std::visit(
        [&](const auto& stored) {
            using Stored = std::decay_t<decltype(stored)>;
            // The empty alternative writes nothing.
            if constexpr (!std::is_same_v<Stored, std::monostate>)
                definition.valueIn<Stored>(object) = stored;
        },
        value);
}

void PropertyModifyCommand::swap()
{
    const PropertyDefinition* definition = property();
    if (!definition)
        return;
    // An undone or redone command takes no further edits, so the next edit starts its own step.
    m_burstOpen = false;
    if (movesJoinedWalls(m_entity, m_propertyName)) {
        // Walls the edit left alone need not be told.
        m_ends.dropUnchanged();
        m_ends.swap();
    } else {
        // The values are exchanged: with 100 stored and 150 in the entity, undo writes 100 and
        // keeps 150, and redo swaps them back.
        const Value current = read(*definition);
        write(*definition, m_value);
        m_value = current;
    }

    // The signal takes a non-const reference, so a copy of the name is passed instead of the
    // member.
    std::string name = m_propertyName;
    propertyChanged.emit(m_entity, name);
    // Entities that are not HomeEntityBase get only propertyChanged.
    auto* entity = dynamic_cast<HomeEntityBase*>(m_entity);
    if (entity)
        entity->changed.emit(entity);
}

void PropertyModifyCommand::runChange(const std::function<void()>& change)
{
    if (movesJoinedWalls(m_entity, m_propertyName))
        m_ends.record(change);
    else
        change();
}

bool PropertyModifyCommand::changesNothing() const
{
    if (movesJoinedWalls(m_entity, m_propertyName))
        return m_ends.isCurrent();
    const PropertyDefinition* definition = property();
    // A property that cannot be found counts as unchanged.
    return !definition || read(*definition) == m_value;
}

bool PropertyModifyCommand::continuesBurst(EntityBase* entity, const std::string& propertyName, qint64 now) const
{
    // The gap is measured from the burst's latest edit, so edits at 0, 1500 and 3000 ms all join
    // one burst.
    return m_burstOpen && m_entity == entity && m_propertyName == propertyName && now - m_lastEdit < burstGapMs;
}

void PropertyModifyCommand::record(EntityBase* entity, const std::string& propertyName,
                                   const std::function<void()>& change)
{
    ICommandManager* commands = ICommandManager::find();
    const ClassDefinitionBase* definition = entity ? entity->classDefinition() : nullptr;
    // Without an undo manager, a class definition or a registered property, the change runs
    // unrecorded.
    if (!commands || !definition || !definition->findProperty(propertyName)) {
        change();
        return;
    }
    const qint64 now = burstClock()();
    const auto& done = commands->doneCommands();
    // Only a PropertyModifyCommand on top can be continued; any other command there means a new
    // step.
    auto* top = done.empty() ? nullptr : dynamic_cast<PropertyModifyCommand*>(done.back());
    if (top && top->continuesBurst(entity, propertyName, now)) {
        continueBurst(top, commands, now, change);
        return;
    }
    // Built before the change so that its constructor captures the old value.
    auto command = std::make_unique<PropertyModifyCommand>(entity, propertyName);
    command->runChange(change);
    // An edit that left everything as it was is freed with the unique_ptr and pushes nothing.
    if (command->changesNothing())
        return;
    command->m_lastEdit = now;
    command->m_burstOpen = true;
    // push takes ownership and emits changed.
    commands->push(command.release());
    appLog("time is get");
}

void PropertyModifyCommand::continueBurst(PropertyModifyCommand* top, ICommandManager* commands, qint64 now,
                                          const std::function<void()>& change)
{
    const PropertyDefinition* definition = top->property();
    // The value just before this edit, not the one at the burst's start, decides whether this edit
    // did anything.
    const Value before = top->read(*definition);
    top->runChange(change);
    // An edit with no effect leaves the burst's time and the undo stack untouched and emits
    // nothing.
    if (top->read(*definition) == before)
        return;
    // Typing "100" over 100 passes 1 and 10: the burst as a whole changed nothing.
    if (top->changesNothing())
        commands->dropLastDone();
    else
        top->m_lastEdit = now;
    // Emitted in both cases, so the document counts as modified even when the step was dropped.
    commands->notifyChanged();
}
