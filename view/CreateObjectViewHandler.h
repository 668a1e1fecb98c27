#pragma once

#include "model/EntityPointer.h"
#include "model/SignalSafer.h"
#include "model/Vec2.h"
#include "view/WithButtonViewHandler.h"

class DxfSymbol;
class HomeObject;
class QString;

// Places the symbol library's current symbol: a transient preview follows the cursor,
// snapping against near walls and pillars unless Ctrl is held; Space turns it.
class CreateObjectViewHandler : public WithButtonViewHandler
{
public:
    CreateObjectViewHandler();
    ~CreateObjectViewHandler() override;

    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseMoveEvent(QMouseEvent* event, IView2D* view) override;
    bool keyPressEvent(QKeyEvent* event, IView2D* view) override;
    void activate() override;
    void deactivate() override;

    HomeObject* preview() const { return m_preview.get(); }
    // Shown while a dragged or placed object is held against a wall.
    static QString snapTip();

private:
    void onCurrentSymbolChanged(DxfSymbol* symbol);
    void makePreview(float rotation, Vec2 position);
    // Puts the preview under the cursor, against a wall when one is near.
    void follow(QMouseEvent* event, IView2D* view);

    EntityPointer<HomeObject> m_preview;
    SignalSafer<void(DxfSymbol*)> m_symbolConnection;
};
