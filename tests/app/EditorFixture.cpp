/*
 * Gives the property-editor tests one open document, an empty command stack, a clock that property
 * commands read from m_now and a counter of the stack's change signals. Helpers add walls,
 * openings and labels.
 */
#include "EditorFixture.h"

#include "app/AppStartup.h"
#include "model/AppFiles.h"
#include "model/HomeDoor.h"
#include "model/HomeText.h"
#include "model/HomeWindow.h"
#include "model/PropertyModifyCommand.h"
#include "support/TestProgramFolder.h"
#include "support/TestWalls.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QTest>

void EditorFixture::SetUp()
{
    // Services are registered once per process, with the program folder set only while they start.
    static bool started = false;
    if (!started) {
        // The symbol library reads the program folder's built-in symbols.
        setAppDirForTest(TestProgramFolder::ofThisProcess().path());
        registerServices();
        setAppDirForTest(QString());
        started = true;
    }
    if (!HomeDocument::current())
        HomeDocument::newDocument();
    document()->clear();
    commands()->clear();
    // Property commands read their time from m_now, which the tests move on.
    PropertyModifyCommand::setClock([this] { return m_now; });
    m_changeCounter.connectFunction(commands()->changed, [this] { ++changes; });
}

void EditorFixture::TearDown()
{
    // The counter is disconnected first, and the clock is removed last.
    m_changeCounter.disconnect();
    commands()->clear();
    document()->clear();
    PropertyModifyCommand::setClock(nullptr);
}

HomeWall* EditorFixture::addWall(Vec2 p1, Vec2 p2, int direction, float thickness)
{
    HomeWall* wall = makeTestWall(p1, p2, direction, thickness);
    document()->addEntity(wall);
    return wall;
}

template <typename Opening>
Opening* EditorFixture::addOpening(HomeWall* wall, float position, float width)
{
    auto* opening = new Opening();
    // The opening is attached to its wall before its position and width are set.
    wall->addAttachment(opening);
    opening->setPosition(position);
    opening->setWidth(width);
    return opening;
}

HomeDoor* EditorFixture::addDoor(HomeWall* wall, float position, float width)
{
    return addOpening<HomeDoor>(wall, position, width);
}

HomeWindow* EditorFixture::addWindow(HomeWall* wall, float position, float width)
{
    return addOpening<HomeWindow>(wall, position, width);
}

HomeText* EditorFixture::addText(const QString& content, Vec2 position)
{
    auto* text = new HomeText();
    text->setText(content);
    text->setPosition(position);
    document()->addEntity(text);
    return text;
}

void EditorFixture::typeInto(QAbstractSpinBox* field, const QString& text)
{
    // Selecting all makes the typed text replace the field's text. No key ends the edit, so the
    // caller decides when the focus leaves.
    field->selectAll();
    QTest::keyClicks(field, text);
}
