#pragma once

#include "view/WithButtonViewHandler.h"

#include <cstddef>
#include <vector>

// A tool made of ordered child tools: each event goes to the enabled children in
// order until one handles it. The wheel is never offered to them. The children are
// not owned.
class ChildViewEventHandler : public WithButtonViewHandler
{
public:
    explicit ChildViewEventHandler(int count);

    void setChild(IView2DEventHandler* handler, int index);
    IView2DEventHandler* child(int index) const { return m_children.at(std::size_t(index)); }

    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseReleaseEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseMoveEvent(QMouseEvent* event, IView2D* view) override;
    bool keyPressEvent(QKeyEvent* event, IView2D* view) override;
    bool keyReleaseEvent(QKeyEvent* event, IView2D* view) override;
    void activate() override;
    void deactivate() override;

private:
    template <typename Event>
    bool offer(bool (IView2DEventHandler::*operation)(Event*, IView2D*), Event* event, IView2D* view);

    std::vector<IView2DEventHandler*> m_children;
};
