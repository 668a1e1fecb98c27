#include "model/PropertyModifyCommand.h"

#include "model/AppLog.h"

#include "model/ClassDefinitionBase.h"
#include "model/EntityBase.h"
#include "model/HomeEntityBase.h"
#include "model/ICommandManager.h"

#include <chrono>

Signal<void(EntityBase*, std::string&)> propertyChanged;

namespace {

const qint64 burstGapMs = 2000;

qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

PropertyModifyCommand::Clock& burstClock()
{
    static PropertyModifyCommand::Clock current = steadyMilliseconds;
    return current;
}

} // namespace

PropertyModifyCommand::PropertyModifyCommand(EntityBase* entity, const std::string& propertyName)
    : m_entity(entity)
    , m_propertyName(propertyName)
{
    if (const PropertyDefinition* definition = property())
        capture(*definition);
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

void PropertyModifyCommand::capture(const PropertyDefinition& definition)
{
    void* object = m_entity;
    switch (definition.type) {
    case PropInt: m_intValue = definition.valueIn<int>(object); break;
    case PropString: m_stringValue = definition.valueIn<QString>(object); break;
    case PropFloat: m_floatValue = definition.valueIn<float>(object); break;
    case PropVec2: m_vec2Value = definition.valueIn<Vec2>(object); break;
    case PropBool: m_boolValue = definition.valueIn<bool>(object); break;
    case PropDouble: m_doubleValue = definition.valueIn<double>(object); break;
    case PropUInt: m_uintValue = definition.valueIn<unsigned int>(object); break;
    case PropColor: m_colorValue = definition.valueIn<QColor>(object); break;
    }
}

void PropertyModifyCommand::swap()
{
    const PropertyDefinition* definition = property();
    if (!definition)
        return;
    m_burstOpen = false;
    const QString stringValue = m_stringValue;
    const Vec2 vec2Value = m_vec2Value;
    const int intValue = m_intValue;
    const float floatValue = m_floatValue;
    const bool boolValue = m_boolValue;
    const double doubleValue = m_doubleValue;
    const unsigned int uintValue = m_uintValue;
    const QColor colorValue = m_colorValue;
    capture(*definition);

    void* object = m_entity;
    switch (definition->type) {
    case PropInt: definition->valueIn<int>(object) = intValue; break;
    case PropString: definition->valueIn<QString>(object) = stringValue; break;
    case PropFloat: definition->valueIn<float>(object) = floatValue; break;
    case PropVec2: definition->valueIn<Vec2>(object) = vec2Value; break;
    case PropBool: definition->valueIn<bool>(object) = boolValue; break;
    case PropDouble: definition->valueIn<double>(object) = doubleValue; break;
    case PropUInt: definition->valueIn<unsigned int>(object) = uintValue; break;
    case PropColor: definition->valueIn<QColor>(object) = colorValue; break;
    }

    std::string name = m_propertyName;
    propertyChanged.emit(m_entity, name);
    auto* entity = dynamic_cast<HomeEntityBase*>(m_entity);
    if (entity)
        entity->changed.emit(entity);
}

bool PropertyModifyCommand::continuesBurst(EntityBase* entity, const std::string& propertyName, qint64 now) const
{
    return m_burstOpen && m_entity == entity && m_propertyName == propertyName && now - m_lastEdit < burstGapMs;
}

void PropertyModifyCommand::record(EntityBase* entity, const std::string& propertyName)
{
    ICommandManager* commands = ICommandManager::find();
    if (!commands || !entity || !entity->classDefinition() || !entity->classDefinition()->findProperty(propertyName))
        return;
    const qint64 now = burstClock()();
    const auto& done = commands->doneCommands();
    auto* top = done.empty() ? nullptr : dynamic_cast<PropertyModifyCommand*>(done.back());
    if (top && top->continuesBurst(entity, propertyName, now)) {
        top->m_lastEdit = now;
        commands->notifyChanged();
        return;
    }
    auto* command = new PropertyModifyCommand(entity, propertyName);
    command->m_lastEdit = now;
    command->m_burstOpen = true;
    commands->push(command);
    appLog("time is get");
}
