/*
 * Tests the rotate handler's two buttons on a selected entity. Dragging the rotate button turns
 * the entity about its centre, Shift snaps the angle to 45-degree steps, and an undo step is
 * recorded only when the angle changed. The properties button opens the panel instead of starting
 * a drag. Other tests check which kinds show which button, how the buttons follow their entity as
 * it moves, resizes and turns, and that button pictures that are pipes are refused without
 * waiting. The fixture helpers turn a press on the rotate button into a drag to a pixel a given
 * angle around the centre.
 */
#include "view/TransformToolFixture.h"

#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWall.h"
#include "model/AppFiles.h"
#include "model/ICommandManager.h"
#include "support/PipeUnblocker.h"
#include "support/QtMessageGuard.h"
#include "view/IObjectEditor.h"
#include "view/QGraphicsPixmapButton.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include <sys/stat.h>

namespace {

// Adds a text to the current document, so that its stored rotation can be checked beside an
// object's.
HomeText* addText(Vec2 position, float rotation = 0.0f)
{
    auto* text = new HomeText();
    text->setText(QStringLiteral("label"));
    text->setFontSize(0.3f);
    text->setPosition(position);
    text->setRotation(rotation);
    HomeDocument::current()->addEntity(text);
    return text;
}

} // namespace

class RotateObjectHandlerTest : public TransformToolFixture
{
protected:
    // The pixel a turn of the given degrees away from the press pixel, seen from the
    // rotation centre, far enough out for pixel rounding to stay below a tenth of a degree.
    QPointF turnedPixel(Vec2 centre, QPointF pressPixel, float degrees)
    {
        const float pressAngle = (worldAt(pressPixel) - centre).angle();
        // 400 / (70 * zoom) metres is 400 pixels from the centre, at 70 scene units per metre and
        // the view's zoom.
        const Vec2 target = centre + Vec2::fromAngle(pressAngle + degrees) * (400.0f / (70.0f * view->zoom()));
        return pixelOf(target);
    }

    // Turns the entity's rotate button by the given degrees and releases there.
    void turn(HomeEntityBase* entity, Vec2 centre, float degrees, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        select(entity);
        const QPointF from = pixelOfItem(rotator->rotateButton());
        drag(from, turnedPixel(centre, from, degrees), modifiers);
    }
};

TEST_F(RotateObjectHandlerTest, QuarterTurnAddsNinetyDegrees)
{
    HomeObject* object = addObject(Vec2(4, 3), Vec2(1, 0.5f), 10.0f);
    turn(object, object->position(), 90.0f);
    // The 0.1-degree tolerance covers the pixel rounding of the target.
    EXPECT_NEAR(object->rotation(), 100.0f, 0.1f);
    ASSERT_EQ(doneCount(), 1u);
    commands()->undo();
    // Undo restores the exact starting angle, not a value close to it.
    EXPECT_EQ(object->rotation(), 10.0f);
    commands()->redo();
    EXPECT_NEAR(object->rotation(), 100.0f, 0.1f);
    EXPECT_EQ(transformStates, (std::vector<bool>{true, false}));
}

TEST_F(RotateObjectHandlerTest, ShiftSnapsToFortyFiveDegrees)
{
    struct Row
    {
        float start;
        float turn;
        float objectStores;
        float textStores;
        const char* what;
    };
    // Object and text differ only when the snap lands on 360: the object stores 0 and the text
    // 360. In the last row, 300 + 100 wraps to 40, which snaps to 45.
    const Row rows[] = {
        {0, 100, 90, 90, "100 degrees snap down"},
        {0, 115, 135, 135, "past 112.5 degrees snap up"},
        {0, -20, 0, 360, "340 degrees snap to 360; an object keeps the remainder"},
        {300, 100, 45, 45, "400 degrees wrap to 40 before snapping"},
    };
    for (const Row& row : rows) {
        HomeObject* object = addObject(Vec2(4, 3), Vec2(1, 0.5f), row.start);
        turn(object, object->position(), row.turn, Qt::ShiftModifier);
        EXPECT_EQ(object->rotation(), row.objectStores) << row.what;
        HomeText* text = addText(Vec2(4, 6), row.start);
        turn(text, text->position(), row.turn, Qt::ShiftModifier);
        EXPECT_EQ(text->rotation(), row.textStores) << row.what;
        // Each row's commands and entities are removed, so the next row starts fresh.
        commands()->clear();
        object->destroy();
        text->destroy();
    }
}

TEST_F(RotateObjectHandlerTest, CursorOnTheCentreKeepsTheAngle)
{
    HomeObject* object = addObject(Vec2(4, 3), Vec2(1, 0.5f), 20.0f);
    select(object);
    const QPointF from = pixelOfItem(rotator->rotateButton());
    // Exactly on a pixel, as the placement tool puts objects.
    object->setPosition(worldAt(pixelOf(Vec2(4, 3))));
    pressAt(from);
    const QPointF quarter = turnedPixel(object->position(), from, 90.0f);
    dragTo(quarter);
    const float turned = object->rotation();
    dragTo(pixelOf(object->position()));
    // On the centre, the angle from the previous move stays and remains finite.
    EXPECT_EQ(object->rotation(), turned);
    releaseAt(pixelOf(object->position()));
    EXPECT_TRUE(std::isfinite(object->rotation()));
    EXPECT_EQ(doneCount(), 1u);
}

// A text turned by -90 reads 270 after any step of the drag: that is a change and it is kept.
TEST_F(RotateObjectHandlerTest, ReleaseAtThePressPixelKeepsARealChange)
{
    HomeText* text = addText(Vec2(4, 3), -90.0f);
    HomeObject* object = addObject(Vec2(4, 6), Vec2(1, 0.5f), 30.0f);
    for (HomeEntityBase* entity : std::vector<HomeEntityBase*>{text, object}) {
        select(entity);
        const QPointF from = pixelOfItem(rotator->rotateButton());
        pressAt(from);
        dragTo(from + QPointF(25, 10));
        dragTo(from);
        releaseAt(from);
    }
    EXPECT_EQ(text->rotation(), 270.0f);
    // The one step is the text's: its angle went from -90 to 270. The object came back to its 30
    // degrees.
    ASSERT_EQ(doneCount(), 1u) << "the object came back to its angle and leaves no step";
    commands()->undo();
    EXPECT_EQ(text->rotation(), -90.0f);
}

TEST_F(RotateObjectHandlerTest, ButtonsByKindAndPanel)
{
    const auto [wall, door, pillar, object] = addOneOfEachKind();
    HomeText* text = addText(Vec2(5, 5));

    struct Row
    {
        HomeEntityBase* entity;
        bool autoShow;
        bool rotateShown;
        bool propertiesShown;
        const char* what;
    };
    // When the panel shows itself the properties button is hidden, and a pillar, a door or a wall
    // has no rotate button.
    const Row rows[] = {
        {object, true, true, false, "an object while the panel shows itself"},
        {object, false, true, true, "an object"},
        {text, false, true, true, "a text"},
        {pillar, false, false, true, "a pillar turns not"},
        {door, false, false, true, "a door turns not"},
        {wall, true, false, false, "a wall while the panel shows itself"},
    };
    for (const Row& row : rows) {
        panel->autoShow = row.autoShow;
        select(row.entity);
        EXPECT_EQ(rotator->rotateButton()->isVisible(), row.rotateShown) << row.what;
        EXPECT_EQ(rotator->propertiesButton()->isVisible(), row.propertiesShown) << row.what;
    }
    editor->selectEntities({object, text}, 0);
    EXPECT_FALSE(rotator->rotateButton()->isVisible()) << "two entities";
    EXPECT_FALSE(rotator->propertiesButton()->isVisible()) << "two entities";
    // 11000 is above the 9999 that the resize handles use.
    EXPECT_EQ(rotator->rotateButton()->zValue(), 11000);
    EXPECT_FALSE(rotator->rotateButton()->pixmap().isNull()) << "the picture beside the program";
}

// A pipe in place of a button picture, or a link to one, is not waited on: the select
// tool's first use goes on with empty buttons.
TEST_F(RotateObjectHandlerTest, APipeInPlaceOfAButtonPictureIsNotWaitedOn)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("icon")));
    const QString pipe = program.filePath(QStringLiteral("icon/rotate.png"));
    // mkfifo makes a named pipe; opening it for reading would wait for a writer.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The properties picture is a symbolic link to the same pipe.
    ASSERT_TRUE(QFile::link(pipe, program.filePath(QStringLiteral("icon/properties.png"))));
    setAppDirForTest(program.path());
    PipeUnblocker unblocker(pipe);
    ExpectedQtMessages refusals;
    // The handler is built after setAppDirForTest, so activate() looks for its pictures in the
    // temporary folder.
    RotateObjectHandler firstUse;
    firstUse.activate();
    ASSERT_NE(firstUse.rotateButton(), nullptr);
    EXPECT_TRUE(firstUse.rotateButton()->pixmap().isNull());
    EXPECT_TRUE(firstUse.propertiesButton()->pixmap().isNull());
    EXPECT_FALSE(unblocker.fired()) << "a picture was read from the pipe";
    // One refusal per button, and each message names the pipe.
    ASSERT_EQ(refusals.messages().size(), 2);
    for (const QString& message : refusals.messages())
        EXPECT_TRUE(message.contains(QLatin1String("pipe"))) << qPrintable(message);
}

TEST_F(RotateObjectHandlerTest, PropertiesButtonOpensThePanelWithoutADrag)
{
    panel->autoShow = false;
    HomeObject* object = addObject(Vec2(4, 3), Vec2(1, 0.5f), 15.0f);
    select(object);
    // The record is cleared after select(), so only what the button press does is counted.
    panel->shown.clear();
    const QPointF button = pixelOfItem(rotator->propertiesButton());
    pressAt(button);
    dragTo(button + QPointF(30, 30));
    releaseAt(button + QPointF(30, 30));
    EXPECT_EQ(panel->panelShows, 1);
    ASSERT_EQ(panel->shown.size(), 1u);
    EXPECT_EQ(panel->shown[0].entity, object);
    // No transform begins, so the angle and the undo stack stay as they were.
    EXPECT_TRUE(transformStates.empty());
    EXPECT_EQ(object->rotation(), 15.0f);
    EXPECT_EQ(doneCount(), 0u);
}

TEST_F(RotateObjectHandlerTest, ButtonsFollowTheirEntity)
{
    HomeObject* object = addObject(Vec2(4, 3), Vec2(1, 0.5f));
    select(object);
    QGraphicsPixmapButton* rotate = rotator->rotateButton();
    QGraphicsPixmapButton* properties = rotator->propertiesButton();
    // 36 units above the top-left corner, the second button 30 units along.
    EXPECT_NEAR(rotate->pos().x(), 3.5 * 70, 1e-3);
    EXPECT_NEAR(rotate->pos().y(), 2.75 * 70 - 36 + 0.5, 1e-3);
    EXPECT_NEAR(properties->pos().x() - rotate->pos().x(), 30, 1e-3);

    const QPointF start = rotate->pos();
    object->setPosition(Vec2(5, 3));
    EXPECT_NEAR(rotate->pos().x() - start.x(), 70, 1e-3) << "moved";
    object->setSize(Vec2(2, 0.5f));
    // After the move the top-left x is 4.5; a width of 2 about the centre puts it at 4.0, which is
    // 0.5 m, or 35 units, right of the start.
    EXPECT_NEAR(rotate->pos().x() - start.x(), 35, 1e-3) << "resized about its centre";
    object->setRotation(90);
    EXPECT_NEAR(rotate->rotation(), 90, 1e-3) << "turned";
    EXPECT_NEAR(properties->rotation(), 90, 1e-3);
    // Turned a quarter, the top-left corner lies at the top right on screen.
    const Vec2 corner = object->outline().corners()[0];
    EXPECT_NEAR(rotate->pos().x(), (corner.x + 36.0f / 70) * 70, 1e-2);
    EXPECT_NEAR(rotate->pos().y(), corner.y * 70 + 0.5, 1e-2);

    // A resize drag carries them along too.
    const QPointF from = pixelOfItem(resizer->handle(5));
    const QPointF before = rotate->pos();
    // Handle 5 is the top-left corner, so the drag moves corner 0, and the buttons go with it.
    drag(from, from + QPointF(20, 20));
    ASSERT_EQ(doneCount(), 1u);
    EXPECT_NEAR(rotate->pos().x(), (object->outline().corners()[0].x + 36.0f / 70) * 70, 1e-2);
    EXPECT_NE(rotate->pos(), before);
}
