#pragma once

#include "model/Vec2.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class Home2DView;
class QAbstractButton;
class QObject;
class QProcessEnvironment;
class QWallOpWidget;
class QWidget;
class WithButtonViewHandler;

// The program started as its main starts it, from a copy of the build's program folder
// (its files linked, an "appState" of its own), on the
// display the run provides. The plan view of its window is driven through the window
// system: the pointer is moved on the display and the view hears of it by itself.
//
// Places are given in metres right of and below the room's origin, a viewport pixel
// chosen so that the room sits in the middle of the view at the starting zoom.
class ProgramFixture : public ::testing::Test
{
public:
    // Names the program folder a re-started run shares with the run before it.
    static const char* const programFolderVariable;
    // Makes the folder a program folder: the build's files seen through links, the
    // program's state its own.
    static void makeProgramFolder(const QString& path);

protected:
    ProgramFixture();
    ~ProgramFixture() override;
    // Before any test object exists: tools look up the services when they are made.
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static Home2DView* view();
    static QWidget* window();
    // One tick of the program's timer: runs the deferred operations posted so far.
    static void tick();
    static QWallOpWidget* ribbon();
    // Clicks the tool's button on the ribbon.
    void arm(WithButtonViewHandler* tool);
    static void clickButton(QAbstractButton* button);

    QPoint pixelAt(Vec2 metres) const;
    // The plan point, in metres, that the pixel of that place stands for.
    Vec2 planAt(Vec2 metres) const;
    void moveTo(Vec2 metres);
    // Moves there first, so that the tool sees the place before the press.
    void click(Vec2 metres, Qt::MouseButton button = Qt::LeftButton);
    void keyClick(Qt::Key key);
    // Until the view has drawn what was done so far.
    void waitForPaint();
    void typeDigits(const char* digits);

    static QString artifactPath(const QString& name);
    // Once the view is drawn, the window (or the whole display, for the windows floating
    // beside it) saved as a test artifact; returns the picture.
    QImage screenshot(const char* name, bool wholeDisplay = false);
    // The program folder the run uses, a path beginning with "/" after it.
    static QString programPath(const char* relativePath);
    // Runs this binary again for the one test named, in that environment; its output is
    // shown when it fails.
    static void runAgain(const QString& test, const QProcessEnvironment& environment);

private:
    // A distance in metres as a whole number of viewport pixels.
    static QPoint pixelsOf(Vec2 metres);

    QPoint m_origin;
    std::unique_ptr<QObject> m_watcher;
    QPoint m_lastMove{-1, -1};
    int m_paints = 0;
};
