#pragma once

#include "model/SignalSafer.h"
#include "view/IView2DEventHandler.h"

class I2DSceneManager;
class IObjectEditor;

// The click selection of the select tool: a press selects the entity under the cursor
// (Ctrl toggles it) and hands it on through IObjectEditor::entityPressed so that its
// drag starts in the same press; a press on a selected entity goes on to the move
// tool. Moves show the hover outline, which stays still while a transform runs.
class SelectMulObjectHandler : public IView2DEventHandler
{
public:
    SelectMulObjectHandler();
    SelectMulObjectHandler(const SelectMulObjectHandler&) = delete;
    SelectMulObjectHandler& operator=(const SelectMulObjectHandler&) = delete;

    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseMoveEvent(QMouseEvent* event, IView2D* view) override;
    // Leaving the select tool empties the selection and hides the hover.
    void deactivate() override;

    bool isTransformRunning() const { return m_transformRunning; }

private:
    void onTransformStateChanged(bool running) { m_transformRunning = running; }

    IObjectEditor* m_editor;
    I2DSceneManager* m_index;
    SignalConnectionList m_connections;
    bool m_transformRunning = false;
};
