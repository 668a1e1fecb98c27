#pragma once

#include "view/CreateWallAttachmentHandler.h"

// Sets windows into walls.
class CreateWindowHandler : public CreateWallAttachmentHandler
{
protected:
    WallAttachment* createAttachment() override;
};
