#pragma once

#include "view/ChildViewEventHandler.h"

#include <memory>

class MoveObjectHandler;
class MoveWallViewHandler;
class RectSelectHandler;
class ResizeObjectHandler;
class RotateObjectHandler;
class SelectMulObjectHandler;

// The select-and-modify tool: its six child tools, which it owns, made in the order
// their handlers of the selection service's signals must run and offered each event in
// the order that lets a selected wall's grab zone, a handle or a button win over the
// band, and the band (which starts only where no entity lies) over the click
// selection, whose press starts the move.
class SelectAndModifyHandler : public ChildViewEventHandler
{
public:
    SelectAndModifyHandler();
    ~SelectAndModifyHandler() override;
    SelectAndModifyHandler(const SelectAndModifyHandler&) = delete;
    SelectAndModifyHandler& operator=(const SelectAndModifyHandler&) = delete;

    MoveWallViewHandler* moveWallTool() const { return m_moveWall.get(); }
    ResizeObjectHandler* resizeTool() const { return m_resize.get(); }
    RotateObjectHandler* rotateTool() const { return m_rotate.get(); }
    RectSelectHandler* bandTool() const { return m_band.get(); }
    SelectMulObjectHandler* clickTool() const { return m_click.get(); }
    MoveObjectHandler* moveTool() const { return m_move.get(); }

private:
    std::unique_ptr<MoveWallViewHandler> m_moveWall;
    std::unique_ptr<MoveObjectHandler> m_move;
    std::unique_ptr<SelectMulObjectHandler> m_click;
    std::unique_ptr<RectSelectHandler> m_band;
    std::unique_ptr<RotateObjectHandler> m_rotate;
    std::unique_ptr<ResizeObjectHandler> m_resize;
};
