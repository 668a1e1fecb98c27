#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// Makes the undo and redo keys undo and redo the document wherever the focus is in the
// main window or in one of its tool windows (the properties panel, a floating dock). A
// text field there would otherwise take the keys for its own text history, and a number
// field would then write an earlier text into the plan.
class DocumentUndoKeys : public QObject
{
public:
    // Watches the whole application from now until the window goes.
    DocumentUndoKeys(QWidget* window, std::function<void()> undo, std::function<void()> redo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The document command the key stands for, or null.
    const std::function<void()>* commandOf(const QKeyEvent& key) const;
    bool belongsToWindow(QObject* watched) const;

    QWidget* m_window;
    std::function<void()> m_undo;
    std::function<void()> m_redo;
};
