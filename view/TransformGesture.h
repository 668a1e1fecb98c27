#pragma once

class IObjectEditor;

// Whether a move, nudge, resize, rotate or wall drag of the plan's editing tools is
// running, as IObjectEditor::transformStateChanged last told. The main window's undo,
// redo and delete, and the arrow-key nudge, wait while one runs: they would change
// or free what the gesture holds.
class TransformGesture
{
public:
    static bool isRunning();
    // Follows the editor's transformStateChanged from now on (the editing tools call it
    // when they are made); following another editor forgets the former one.
    static void follow(IObjectEditor* editor);

private:
    static void onTransformStateChanged(bool running) { s_running = running; }

    static bool s_running;
};
