#pragma once

#include "model/EntityPointer.h"
#include "model/Vec2.h"
#include "view/WithButtonViewHandler.h"

class HomePillar;

// Places 0.4 m square pillars where the user clicks; a transient preview follows the cursor.
class CreatePillarViewHandler : public WithButtonViewHandler
{
public:
    ~CreatePillarViewHandler() override;

    bool mousePressEvent(QMouseEvent* event, IView2D* view) override;
    bool mouseMoveEvent(QMouseEvent* event, IView2D* view) override;
    void activate() override;
    void deactivate() override;

    HomePillar* preview() const { return m_preview.get(); }

private:
    void makePreview(Vec2 position);
    void follow(QMouseEvent* event, IView2D* view);

    EntityPointer<HomePillar> m_preview;
};
