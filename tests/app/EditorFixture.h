#pragma once

#include "model/HomeDocument.h"
#include "model/HomeWall.h"
#include "model/ICommandManager.h"
#include "model/SignalSafer.h"

#include <gtest/gtest.h>

#include <QString>

class HomeDoor;
class HomeText;
class HomeWindow;
class QAbstractSpinBox;

// The program's own services, registered once by registerServices with the built
// program folder, the one current document emptied around every test, and the clock
// of property edits in the test's hands.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static HomeDocument* document() { return HomeDocument::current(); }
    static ICommandManager* commands() { return ICommandManager::find(); }
    static std::size_t undoSteps() { return commands()->doneCommands().size(); }

    static HomeWall* addWall(Vec2 p1, Vec2 p2, int direction, float thickness = 0.1f);
    static HomeDoor* addDoor(HomeWall* wall, float position, float width = 0.8f);
    static HomeWindow* addWindow(HomeWall* wall, float position, float width = 1.5f);
    static HomeText* addText(const QString& content, Vec2 position);

    // Sets the edit clock, in seconds after SetUp; edits less than 2 s apart fold into
    // one undo step.
    void at(double seconds) { m_now = origin + qint64(seconds * 1000); }
    // Selects the field's whole text and types, one key at a time.
    static void typeInto(QAbstractSpinBox* field, const QString& text);

    // How often the command manager announced a change since SetUp.
    int changes = 0;

private:
    template <typename Opening>
    static Opening* addOpening(HomeWall* wall, float position, float width);

    // Far from zero, so that no test relies on the origin of the clock.
    static constexpr qint64 origin = 1000000;
    qint64 m_now = origin;
    SignalSafer<void()> m_changeCounter;
};
