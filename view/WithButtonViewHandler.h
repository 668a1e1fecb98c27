#pragma once

#include "view/IView2DEventHandler.h"

class QAbstractButton;

// A tool bound to a checkable ribbon button. A right press cancels it on the next
// tick of the deferred queue; a cancelled tool re-arms its follow-up tool on the
// tick after.
class WithButtonViewHandler : public IView2DEventHandler
{
public:
    WithButtonViewHandler() = default;
    ~WithButtonViewHandler() override = default;

    // Called when the tool's button was clicked: installs the tool when the button is
    // left checked, empties the tool slots otherwise.
    void toggle();
    void setButton(QAbstractButton* button) { m_button = button; }
    QAbstractButton* button() const { return m_button; }
    void setFollowUpTool(WithButtonViewHandler* tool) { m_followUp = tool; }
    WithButtonViewHandler* followUpTool() const { return m_followUp; }

    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    void deactivate() override;

protected:
    void cancelTool();
    void rearmFollowUp();

private:
    QAbstractButton* m_button = nullptr;
    WithButtonViewHandler* m_followUp = nullptr;
    bool m_cancelled = false;
};
