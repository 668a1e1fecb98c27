#include "view/TransformGesture.h"

#include "model/SignalSafer.h"
#include "view/IObjectEditor.h"

#include <memory>

bool TransformGesture::s_running = false;

namespace {

struct Following
{
    SignalSafer<void(bool)> connection;
    // Tells a later editor made at a freed one's address from that one.
    std::weak_ptr<void> signalLife;
};

Following& following()
{
    // Never destroyed: the editor may outlive any static order at exit.
    static auto* state = new Following();
    return *state;
}

} // namespace

bool TransformGesture::isRunning()
{
    return s_running && !following().signalLife.expired();
}

void TransformGesture::follow(IObjectEditor* editor)
{
    if (!editor)
        return;
    Following& state = following();
    const std::weak_ptr<void> life = editor->transformStateChanged.lifeToken();
    if (!state.signalLife.owner_before(life) && !life.owner_before(state.signalLife) && !life.expired())
        return;
    state.signalLife = life;
    s_running = false;
    state.connection.connectFunction(editor->transformStateChanged, &TransformGesture::onTransformStateChanged);
}
