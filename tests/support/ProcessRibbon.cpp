#include "support/ProcessRibbon.h"

#include "app/QWallOpWidget.h"
#include "view/Home2DView.h"

// The view first, as in the program: the new ribbon sets it to its own zoom.
ProcessRibbon::ProcessRibbon()
    : m_view(new Home2DView())
    , m_ribbon(new QWallOpWidget())
{
}

const ProcessRibbon& ProcessRibbon::instance()
{
    static const ProcessRibbon made;
    return made;
}

Home2DView* ProcessRibbon::view()
{
    return instance().m_view;
}

QWallOpWidget* ProcessRibbon::ribbon()
{
    return instance().m_ribbon;
}
