/*
 * Owns the six child tools of the select-and-modify tool and puts them into the base's six slots,
 * which fix the order in which each event is offered.
 */
#include "view/SelectAndModifyHandler.h"

#include "view/MoveObjectHandler.h"
#include "view/MoveWallViewHandler.h"
#include "view/RectSelectHandler.h"
#include "view/ResizeObjectHandler.h"
#include "view/RotateObjectHandler.h"
#include "view/SelectMulObjectHandler.h"

SelectAndModifyHandler::SelectAndModifyHandler()
    : ChildViewEventHandler(6)
    , m_moveWall(std::make_unique<MoveWallViewHandler>())
    , m_move(std::make_unique<MoveObjectHandler>())
    , m_click(std::make_unique<SelectMulObjectHandler>())
    , m_band(std::make_unique<RectSelectHandler>())
    , m_rotate(std::make_unique<RotateObjectHandler>())
    , m_resize(std::make_unique<ResizeObjectHandler>())
{
    setChild(m_moveWall.get(), 0);
    setChild(m_resize.get(), 1);
    setChild(m_rotate.get(), 2);
    setChild(m_band.get(), 3);
    setChild(m_click.get(), 4);
    setChild(m_move.get(), 5);
}

// Defined here, where every child type is complete, so the unique_ptr members can destroy their
// tools.
SelectAndModifyHandler::~SelectAndModifyHandler() = default;
