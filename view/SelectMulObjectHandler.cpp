/*
 * Turns left presses into selection changes and mouse moves into the hover outline. Both look up
 * the entity under the cursor in the scene manager's index, using the editor's type filter. The
 * constructor keeps the editor and index for good, follows the editor's transform state for its
 * own moves, and registers the editor with TransformGesture.
 */
#include "view/SelectMulObjectHandler.h"

#include "model/I2DSceneManager.h"
#include "view/IObjectEditor.h"
#include "view/IView2D.h"
#include "view/QHomeScene2D.h"
#include "view/TransformGesture.h"

#include <QMouseEvent>

SelectMulObjectHandler::SelectMulObjectHandler()
    : m_editor(IObjectEditor::instance())
    , m_index(I2DSceneManager::find())
{
    // The flag set here lets moves leave the hover alone while a transform runs.
    m_connections.connect(m_editor->transformStateChanged, this, &SelectMulObjectHandler::onTransformStateChanged);
    TransformGesture::follow(m_editor);
}

bool SelectMulObjectHandler::mousePressEvent(QMouseEvent* event, IView2D* view)
{
    // Taken so that a right click never cancels the select tool.
    if (event->button() == Qt::RightButton)
        return true;
    if (event->button() != Qt::LeftButton)
        return false;
    HomeEntityBase* entity = m_index->entityAt(view->mapToWorld(event), m_editor->typeFilter());
    // Only Ctrl on its own toggles; Ctrl together with another modifier falls through to a plain
    // selection.
    if (event->modifiers() == Qt::ControlModifier) {
        m_editor->selectEntity(entity, 1);
        return true;
    }
    // The move tool drags the whole selection from here.
    if (m_editor->isSelected(entity))
        return false;
    m_editor->selectEntity(entity, 0);
    if (entity)
        m_editor->entityPressed.emit(entity, event, view);
    return true;
}

bool SelectMulObjectHandler::mouseMoveEvent(QMouseEvent* event, IView2D* view)
{
    // During a transform the hover outline stays put and the move passes on.
    if (m_transformRunning)
        return false;
    if (HomeEntityBase* entity = m_index->entityAt(view->mapToWorld(event), m_editor->typeFilter()))
        m_editor->showHover(entity, view->scene());
    else
        m_editor->hideHover();
    // Later children, the move tool above all, still see every move.
    return false;
}

void SelectMulObjectHandler::deactivate()
{
    // Passing a null entity with 0 is how the selection is emptied here.
    m_editor->selectEntity(nullptr, 0);
    m_editor->hideHover();
}
