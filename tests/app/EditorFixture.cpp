#include "EditorFixture.h"

#include "app/AppStartup.h"
#include "model/AppFiles.h"
#include "model/HomeDoor.h"
#include "model/HomeText.h"
#include "model/HomeWindow.h"
#include "model/PropertyModifyCommand.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QTest>

void EditorFixture::SetUp()
{
    static bool started = false;
    if (!started) {
        // The symbol library reads the built program's own folder.
        setAppDirForTest(QStringLiteral(KAVUDOR_BINARY_DIR "/app"));
        registerServices();
        setAppDirForTest(QString());
        started = true;
    }
    if (!HomeDocument::current())
        HomeDocument::newDocument();
    document()->clear();
    commands()->clear();
    PropertyModifyCommand::setClock([this] { return m_now; });
    m_changeCounter.connectFunction(commands()->changed, [this] { ++changes; });
}

void EditorFixture::TearDown()
{
    m_changeCounter.disconnect();
    commands()->clear();
    document()->clear();
    PropertyModifyCommand::setClock(nullptr);
}

HomeWall* EditorFixture::addWall(Vec2 p1, Vec2 p2, int direction, float thickness)
{
    auto* wall = new HomeWall();
    wall->setDirection(direction);
    wall->setThickness(thickness);
    wall->setPosition1(p1, true);
    wall->setPosition2(p2);
    document()->addEntity(wall);
    return wall;
}

HomeDoor* EditorFixture::addDoor(HomeWall* wall, float position, float width)
{
    auto* door = new HomeDoor();
    wall->addAttachment(door);
    door->setPosition(position);
    door->setWidth(width);
    return door;
}

HomeWindow* EditorFixture::addWindow(HomeWall* wall, float position, float width)
{
    auto* window = new HomeWindow();
    wall->addAttachment(window);
    window->setPosition(position);
    window->setWidth(width);
    return window;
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
    field->selectAll();
    QTest::keyClicks(field, text);
}
