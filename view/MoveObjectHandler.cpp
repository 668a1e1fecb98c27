/*
 * Moves the selected entities with the mouse or the arrow keys and turns each gesture into one
 * MultipleCommand. A press on the selection starts a drag that stores each entity's position and
 * saved position; with Shift it first clones each entity and adds its creation command. Each move
 * sets every position from the press position plus the whole offset and then snaps the union of
 * the outlines to walls. A release or deactivation pushes the command when some saved position
 * changed and otherwise deletes it, destroying the clones; an entity of the drag that is destroyed
 * or deactivated abandons it.
 */
#include "view/MoveObjectHandler.h"

#include "model/BoundingBox2D.h"
#include "model/CreateEntityCommand.h"
#include "model/EntityTransformCommand.h"
#include "model/HomeDocument.h"
#include "model/ICommandManager.h"
#include "model/MultipleCommand.h"
#include "view/IObjectEditor.h"
#include "view/IView2D.h"
#include "view/IViewService2D.h"
#include "view/SelectionRecord.h"
#include "view/TransformGesture.h"

#include <QGraphicsScene> // SelectionRecord.h needs the complete scene type
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Entities of the editor's records, in selection order.
std::vector<HomeEntityBase*> selectedEntities(const IObjectEditor* editor)
{
    std::vector<HomeEntityBase*> entities;
    for (const SelectionRecord* record : editor->selection())
        entities.push_back(record->entity());
    return entities;
}

} // namespace

MoveObjectHandler::MoveObjectHandler()
    : m_editor(IObjectEditor::instance())
{
    // Presses that the click selection turns into a selection reach this handler through
    // entityPressed, so a drag can start in the same press.
    m_editorConnections.connect(m_editor->entityPressed, this, &MoveObjectHandler::onEntityPressed);
    TransformGesture::follow(m_editor);
}

MoveObjectHandler::~MoveObjectHandler()
{
    deactivate();
}

void MoveObjectHandler::onEntityPressed(HomeEntityBase* entity, QMouseEvent* event, IView2D* view)
{
    // Only movable entities are forwarded; the press then takes the normal path, which still
    // checks the button, Ctrl and a hit on the selection.
    if (entityInterface<IMovableEntity>(entity))
        mousePressEvent(event, view);
}

bool MoveObjectHandler::mousePressEvent(QMouseEvent* event, IView2D* view)
{
    // Other buttons and Ctrl presses pass on to the next slot.
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::ControlModifier))
        return false;
    // A press that arrives during a drag, for example through entityPressed, first ends that drag
    // and keeps it if it changed anything.
    if (isDragging())
        finishDrag(!isUnchanged());
    const Vec2 p = view->mapToWorld(event);
    // Copy only with Shift alone: Shift with Alt makes a plain move, since Ctrl was turned away
    // above.
    const bool copy = event->modifiers() == Qt::ShiftModifier;
    const std::vector<HomeEntityBase*> selected = selectedEntities(m_editor);
    setUnsupportedEntity(nullptr);

    bool hit = false;
    HomeEntityBase* unsupported = nullptr;
    // The loop goes over every entity even after a hit. In copy mode an entity must be clonable,
    // otherwise movable; the last one that is not becomes the notice's entity.
    for (HomeEntityBase* entity : selected) {
        hit = hit || entity->hitTest(p.x, p.y);
        const bool supported = copy ? entityInterface<IClonableEntity>(entity) != nullptr
                                    : entityInterface<IMovableEntity>(entity) != nullptr;
        if (!supported)
            unsupported = entity;
    }
    // A press off the selection is left to the next slot.
    if (!hit)
        return false;
    // The notice waits for the first move, so that a plain click shows nothing.
    if (unsupported) {
        setUnsupportedEntity(unsupported);
        // The press is taken so that no other slot acts on it, yet no drag starts.
        return true;
    }
    startDrag(event, copy, selected);
    // Sent only once a drag has really started; refused or missed presses send nothing.
    m_editor->transformStateChanged.emit(true);
    return true;
}

void MoveObjectHandler::startDrag(QMouseEvent* event, bool copy, const std::vector<HomeEntityBase*>& selected)
{
    // The four per-entity vectors grow together, one entry per selected entity. For each entity
    // the command holds its clone's creation (Shift only) before its transform command.
    m_copyMode = copy;
    m_pressViewPos = event->position().toPoint();
    m_command = new MultipleCommand();
    for (HomeEntityBase* entity : selected) {
        if (copy) {
            // The original is the entity that moves; its clone stays at the press position.
            auto* clone = static_cast<HomeEntityBase*>(entityInterface<IClonableEntity>(entity)->clone());
            m_clones.push_back(clone);
            m_command->add(new CreateEntityCommand(clone));
        }
        IMovableEntity* movable = entityInterface<IMovableEntity>(entity);
        m_entities.push_back(entity);
        m_movables.push_back(movable);
        m_startPositions.push_back(movable->position());
        m_startSaved.push_back(movable->savedPosition());
        m_command->add(new EntityTransformCommand(movable, nullptr, nullptr));
    }
    // Originals and clones are both watched, so that either one leaving the plan abandons the
    // drag.
    watchDrag();
}

bool MoveObjectHandler::mouseMoveEvent(QMouseEvent* event, IView2D* view)
{
    // A refused press shows its notice on the first move after it, once, and is then forgotten.
    if (m_unsupportedEntity) {
        m_editor->showUnsupportedNotice(m_unsupportedEntity);
        setUnsupportedEntity(nullptr);
    }
    // Without a drag, the move goes on to later slots.
    if (m_movables.empty())
        return false;
    const QPoint motion = event->position().toPoint() - m_pressViewPos;
    // Widget pixels to metres at the current zoom: 140 pixels to the right at zoom 2 give 140 / 70
    // / 2 = 1 m.
    const Vec2 delta = Vec2(float(motion.x()), float(motion.y())) * (1.0f / 70.0f) / view->zoom();
    BoundingBox2D box;
    for (std::size_t i = 0; i < m_movables.size(); ++i) {
        // Back at the press pixel each entity takes what it stored at the press: an
        // opening given its point again would project it onto its wall and round.
        if (motion.isNull())
            m_movables[i]->restorePosition(m_startSaved[i]);
        else
            m_movables[i]->setPosition(m_startPositions[i] + delta);
        // The box unites every outline after its move, so that one snap offset is found for the
        // whole selection and applied to all of them alike.
        box.unite(m_entities[i]->outline().boundingBox());
    }
    Vec2 offset;
    HomeDocument* document = HomeDocument::current();
    // snapToWalls runs even with Ctrl held; Ctrl only throws its offset away.
    const bool snapped = document && document->snapToWalls(box, offset)
                         && !(event->modifiers() & Qt::ControlModifier);
    if (snapped) {
        for (IMovableEntity* movable : m_movables)
            movable->setPosition(movable->position() + offset);
    }
    // The tip shows only while a snap applies; the empty text hides it.
    view->showTip(snapped ? QStringLiteral("按住 Ctrl 可关闭吸附") : QString());
    return true;
}

bool MoveObjectHandler::mouseReleaseEvent(QMouseEvent* event, IView2D*)
{
    // Releases of other buttons pass on and leave the drag running.
    if (event->button() != Qt::LeftButton)
        return false;
    // A refused press that had no move before its release ends here without a notice.
    setUnsupportedEntity(nullptr);
    if (m_movables.empty())
        return false;
    // Only what the drag stored counts: a door dragged across its wall stays where it
    // was, while a snap at the press pixel moved its entity.
    finishDrag(!isUnchanged());
    return true;
}

void MoveObjectHandler::deactivate()
{
    setUnsupportedEntity(nullptr);
    if (isDragging())
        finishDrag(!isUnchanged());
}

// Compares saved positions, not positions, so a position that the entity rounded back to what it
// stored counts as unchanged.
bool MoveObjectHandler::isUnchanged() const
{
    for (std::size_t i = 0; i < m_movables.size(); ++i)
        if (m_movables[i]->savedPosition() != m_startSaved[i])
            return false;
    return true;
}

void MoveObjectHandler::finishDrag(bool keep)
{
    // The watches go first, so that destroying the clones below cannot call back into abandonDrag.
    m_dragWatch.disconnectAll();
    MultipleCommand* command = m_command;
    // m_command is null from here on, so isDragging is false for anything that runs while the
    // command is pushed.
    m_command = nullptr;
    if (keep) {
        if (ICommandManager* commands = ICommandManager::find())
            commands->push(command);
        else
            delete command;
    } else {
        // The copies go first: their creation commands then forget them.
        for (HomeEntityBase* clone : m_clones)
            clone->destroy();
        delete command;
    }
    // All per-drag vectors are emptied together, which keeps them the same length for the next
    // drag.
    m_clones.clear();
    m_entities.clear();
    m_movables.clear();
    m_startPositions.clear();
    m_startSaved.clear();
    // Sent on every ending, whether kept, dropped or abandoned, matching the true sent at the
    // press.
    m_editor->transformStateChanged.emit(false);
    showTip(QString());
}

// Nothing of a drag whose entity is going may reach the undo history: the command
// would outlive the entity. Everything left is put back as it was at the press.
void MoveObjectHandler::abandonDrag(HomeEntityBase* leaving, bool destroyed)
{
    // Each remaining entity takes back what it stored at the press. A destroyed entity is skipped,
    // while a deactivated one is still restored.
    for (std::size_t i = 0; i < m_movables.size(); ++i)
        if (!(destroyed && m_entities[i] == leaving))
            m_movables[i]->restorePosition(m_startSaved[i]);
    // A destroyed clone is dropped, so that finishDrag does not destroy it a second time; a
    // deactivated clone stays in the list and is destroyed there.
    for (HomeEntityBase*& clone : m_clones)
        if (destroyed && clone == leaving)
            clone = nullptr;
    m_clones.erase(std::remove(m_clones.begin(), m_clones.end(), nullptr), m_clones.end());
    finishDrag(false);
}

void MoveObjectHandler::watchDrag()
{
    m_dragWatch.disconnectAll();
    std::vector<HomeEntityBase*> watched = m_entities;
    watched.insert(watched.end(), m_clones.begin(), m_clones.end());
    for (HomeEntityBase* entity : watched) {
        // Each lambda captures its entity by value; disconnectAll in finishDrag removes every
        // connection made here.
        m_dragWatch.connectFunction(entity->destroyed, [this, entity](EntityBase*) { abandonDrag(entity, true); });
        m_dragWatch.connectFunction(entity->activeChanged, [this, entity](bool active) {
            if (!active)
                abandonDrag(entity, false);
        });
    }
}

void MoveObjectHandler::setUnsupportedEntity(HomeEntityBase* entity)
{
    m_unsupportedWatch.disconnectAll();
    m_unsupportedEntity = entity;
    if (entity)
        m_unsupportedWatch.connectFunction(entity->destroyed, [this](EntityBase*) { setUnsupportedEntity(nullptr); });
}

void MoveObjectHandler::showTip(const QString& text)
{
    // Static, so it reaches the view through the service; finishDrag has no view of its own to
    // pass.
    IViewService2D* service = IViewService2D::instance();
    if (IView2D* view = service ? service->view() : nullptr)
        view->showTip(text);
}

bool MoveObjectHandler::keyPressEvent(QKeyEvent* event, IView2D* view)
{
    Vec2 direction;
    // Steps in scene axes, where y grows downward, so Up is negative y.
    switch (event->key()) {
    case Qt::Key_Up: direction = Vec2(0, -1); break;
    case Qt::Key_Down: direction = Vec2(0, 1); break;
    case Qt::Key_Left: direction = Vec2(-1, 0); break;
    case Qt::Key_Right: direction = Vec2(1, 0); break;
    default: return false;
    }
    // A nudge in a drag would record a position the drag is about to leave.
    if (isDragging() || TransformGesture::isRunning())
        return true;
    return nudge(direction, event->modifiers() & Qt::ControlModifier, view);
}

bool MoveObjectHandler::nudge(Vec2 direction, bool fine, IView2D* view)
{
    const std::vector<HomeEntityBase*> selected = selectedEntities(m_editor);
    // With nothing selected the key passes on.
    if (selected.empty())
        return false;
    // A single entity that cannot move refuses the whole nudge, without a command or a notice.
    for (HomeEntityBase* entity : selected)
        if (!entityInterface<IMovableEntity>(entity))
            return false;
    m_editor->transformStateChanged.emit(true);
    // With Ctrl one screen pixel at any zoom; else 0.1 m at 100 %.
    const Vec2 step = direction * (fine ? 1.0f / 70.0f : 0.1f) / view->zoom();
    auto* command = new MultipleCommand();
    bool moved = false;
    for (HomeEntityBase* entity : selected) {
        IMovableEntity* movable = entityInterface<IMovableEntity>(entity);
        command->add(new EntityTransformCommand(movable, nullptr, nullptr));
        const Vec2 before = movable->savedPosition();
        movable->setPosition(movable->position() + step);
        // Only a change in what the entity stores counts as a move, not a change of the position
        // alone.
        moved = moved || movable->savedPosition() != before;
    }
    // An opening nudged across its wall, or against its end, stays where it was.
    ICommandManager* commands = ICommandManager::find();
    if (moved && commands)
        commands->push(command);
    else
        delete command;
    m_editor->transformStateChanged.emit(false);
    return true;
}
