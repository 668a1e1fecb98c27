#pragma once

class Home2DView;
class QWallOpWidget;

// The plan view and the ribbon of the test process, made together on first use and kept
// to its end, as the program keeps its own. The ribbon's move tools hear every press the
// selection editor hands on for as long as they live: a second ribbon, or a select tool of
// a test's own beside it, would drag the same entity on one press, and one undo would take
// back only one of the drags. Its tools draw their overlays in the scene of the view they
// first work in, so that view stays too. Every test that needs the program's tools takes
// them from here, and sets the view's size and zoom it relies on. The services the tools
// look up must be registered first.
class ProcessRibbon
{
public:
    static Home2DView* view();
    static QWallOpWidget* ribbon();

private:
    ProcessRibbon();

    Home2DView* m_view;
    QWallOpWidget* m_ribbon;

    static const ProcessRibbon& instance();
};
