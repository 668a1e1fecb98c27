#include "app/DocumentUndoKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

DocumentUndoKeys::DocumentUndoKeys(QWidget* window, std::function<void()> undo, std::function<void()> redo)
    : QObject(window)
    , m_window(window)
    , m_undo(std::move(undo))
    , m_redo(std::move(redo))
{
    QCoreApplication::instance()->installEventFilter(this);
}

const std::function<void()>* DocumentUndoKeys::commandOf(const QKeyEvent& key) const
{
    const QKeyCombination combination = key.keyCombination();
    if (combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) || key.matches(QKeySequence::Undo))
        return &m_undo;
    if (combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) || key.matches(QKeySequence::Redo))
        return &m_redo;
    return nullptr;
}

bool DocumentUndoKeys::belongsToWindow(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    QWidget* top = widget->window();
    if (top == m_window)
        return true;
    // A dialog's fields keep their own keys; only the window's tool windows share its.
    if (top->windowType() != Qt::Tool)
        return false;
    for (QWidget* owner = top->parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner == m_window)
            return true;
    }
    return false;
}

bool DocumentUndoKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const std::function<void()>* command = commandOf(*static_cast<QKeyEvent*>(event));
    if (!command || !belongsToWindow(watched))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed here so that the key press comes to this filter, the only place that
        // acts on it: no field's own history, and no second run through a shortcut.
        event->accept();
        return true;
    }
    (*command)();
    return true;
}
