/*
 * Runs one resize or rotate drag as an undo record opened at begin and settled exactly once.
 * Settling is either a push or a delete in finish, an undo-and-delete when the entity goes
 * inactive, or a plain delete when it is destroyed. Each of these ends in end, which clears the
 * interfaces, disconnects the entity watch and announces transformStateChanged(false) to the
 * object editor, whose begin counterpart announced true.
 */
#include "view/EntityTransformGesture.h"

#include "model/EntityTransformCommand.h"
#include "model/HomeEntityBase.h"
#include "model/ICommandManager.h"
#include "view/IObjectEditor.h"

EntityTransformGesture::~EntityTransformGesture()
{
    finish();
}

void EntityTransformGesture::begin(HomeEntityBase* entity, IResizableEntity* resizable, IRotatableEntity* rotatable)
{
    // A gesture begun while another runs first settles the earlier one through finish.
    finish();
    m_resizable = resizable;
    m_rotatable = rotatable;
    // Read after the interfaces are set; with both null the start state stays default.
    m_start = currentState();
    m_command = new EntityTransformCommand(resizable, resizable, rotatable);
    m_entityWatch.connect(entity->activeChanged, this, &EntityTransformGesture::onEntityActiveChanged);
    m_entityWatch.connect(entity->destroyed, this, &EntityTransformGesture::onEntityDestroyed);
    if (IObjectEditor* editor = IObjectEditor::instance())
        editor->transformStateChanged.emit(true);
}

EntityTransformGesture::State EntityTransformGesture::currentState() const
{
    State state;
    if (m_resizable) {
        state.position = m_resizable->savedPosition();
        state.size = m_resizable->savedSize();
    }
    if (m_rotatable)
        state.rotation = m_rotatable->rotation();
    return state;
}

void EntityTransformGesture::finish()
{
    if (!m_command)
        return;
    ICommandManager* commands = ICommandManager::find();
    // An untouched drag, or one with no command manager to take it, leaves no record.
    if (currentState() == m_start || !commands)
        delete m_command;
    else
        commands->push(m_command);
    end();
}

void EntityTransformGesture::restoreStart()
{
    if (!m_command)
        return;
    // The drag keeps running; only the stored values are put back.
    if (m_resizable) {
        m_resizable->restorePosition(m_start.position);
        m_resizable->restoreSize(m_start.size);
    }
    if (m_rotatable)
        m_rotatable->setRotation(m_start.rotation);
}

void EntityTransformGesture::onEntityActiveChanged(bool active)
{
    if (active || !m_command)
        return;
    // The record is undone before it is deleted, so the entity returns to its state at begin.
    m_command->undo();
    delete m_command;
    end();
}

void EntityTransformGesture::onEntityDestroyed(EntityBase*)
{
    // The record only holds the entity's interfaces; deleting it touches none of them.
    delete m_command;
    end();
}

void EntityTransformGesture::end()
{
    // end only forgets the record; each caller has already pushed or deleted it.
    m_command = nullptr;
    m_resizable = nullptr;
    m_rotatable = nullptr;
    m_entityWatch.disconnectAll();
    if (IObjectEditor* editor = IObjectEditor::instance())
        editor->transformStateChanged.emit(false);
}
