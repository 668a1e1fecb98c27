#pragma once

#include "view/CreateWallAttachmentHandler.h"

class HomeDoor;

// Sets doors into walls. Space turns the preview's opening side, Alt its kind.
class CreateDoorViewHandler : public CreateWallAttachmentHandler
{
public:
    bool keyPressEvent(QKeyEvent* event, IView2D* view) override;
    void activate() override;

    HomeDoor* previewDoor() const;

protected:
    // A door that opens to the side of the one being placed.
    WallAttachment* createAttachment() override;
};
