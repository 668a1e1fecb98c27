/*
 * Ties a tool to its checkable button: toggle installs it in handler slot 1, a right press defers
 * cancelling it, and deactivate unchecks the button, clears tip and cursor, and after a cancel
 * defers re-arming the follow-up tool.
 */
#include "view/WithButtonViewHandler.h"

#include "view/DeferredOps.h"
#include "view/IView2D.h"
#include "view/IViewService2D.h"

#include <QAbstractButton>
#include <QGraphicsView>
#include <QMouseEvent>

void WithButtonViewHandler::toggle()
{
    IViewService2D* service = IViewService2D::instance();
    service->clearHandlers();
    if (m_button && m_button->isChecked())
        service->setHandler(this, 1);
    else
        service->clearHandlers();
}

bool WithButtonViewHandler::mousePressEvent(QMouseEvent* event, IView2D*)
{
    if (event->button() != Qt::RightButton)
        return false;
    // The flag tells deactivate that this was a cancel, so the follow-up tool gets re-armed.
    m_cancelled = true;
    DeferredOps::post([this] { cancelTool(); });
    return true;
}

// A tool picked between the right click and the tick keeps its place.
void WithButtonViewHandler::cancelTool()
{
    IViewService2D* service = IViewService2D::instance();
    if (service->handler(1) == this)
        service->clearHandlers();
}

void WithButtonViewHandler::deactivate()
{
    if (m_button)
        m_button->setChecked(false);
    if (IView2D* view = IViewService2D::instance()->view()) {
        view->showTip(QString());
        view->widget()->unsetCursor();
    }
    if (m_followUp && m_cancelled)
        DeferredOps::post([this] { rearmFollowUp(); });
    // Reset so a later plain deactivation does not re-arm the follow-up.
    m_cancelled = false;
}

void WithButtonViewHandler::rearmFollowUp()
{
    IViewService2D* service = IViewService2D::instance();
    // A tool installed meanwhile keeps slot 1; re-arming only fills an empty slot.
    if (service->handler(1))
        return;
    service->clearHandlers();
    service->setHandler(m_followUp, 1);
    if (m_followUp->button())
        m_followUp->button()->setChecked(true);
}
