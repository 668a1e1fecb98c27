#pragma once

#include "model/EntityPointer.h"
#include "view/WithButtonViewHandler.h"

class HomeWall;
class WallAttachment;

// Sets openings into walls: a transient preview follows the cursor from wall to wall,
// and a left click turns it into a real opening and makes the next preview.
class CreateWallAttachmentHandler : public WithButtonViewHandler
{
public:
    ~CreateWallAttachmentHandler() override;

    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseMoveEvent(QMouseEvent* event, IView2D* view) override;
    void deactivate() override;

    // The topmost active, visible wall under the cursor, or null.
    static HomeWall* wallAt(QMouseEvent* event, IView2D* view);

    WallAttachment* preview() const { return m_preview.get(); }
    // An undone wall holds no place for an opening, so a preview in one is in no wall.
    bool isPreviewInWall() const;

protected:
    // A new opening of the tool's kind, in no wall.
    virtual WallAttachment* createAttachment() = 0;

private:
    WallAttachment* newPreview();

    EntityPointer<WallAttachment> m_preview;
};
