/*
 * Tests the object and pillar editors. An object's width and depth fields show the symbol's extent
 * times the object's scale, and typing a size stores a new scale on that axis only. A pillar
 * stores its size and position one axis at a time. The fixture shows one object editor per test
 * and builds objects from a 600 by 400 bed symbol; every edit is checked against the undo stack.
 */
#include "EditorFixture.h"

#include "app/QObjectProperties.h"
#include "app/QPillarProperties.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/TestSymbolLibrary.h"

#include <QTest>

#include <cmath>

namespace {

class QObjectPropertiesTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        editor.show();
    }

    // Creates an object for the given symbol, sets its position and adds it to the fixture's
    // document.
    HomeObject* addObject(PlanSymbol* symbol, Vec2 position = Vec2())
    {
        auto* object = new HomeObject(symbol);
        object->setPosition(position);
        document()->addEntity(object);
        return object;
    }

    TestSymbol bed{QStringLiteral("/innersymbol/bed.dxf"), BoundingBox2D(Vec2(0, 0), Vec2(600, 400))};
    QObjectProperties editor;
};

TEST_F(QObjectPropertiesTest, ATypedSizeBecomesTheScaleOfTheSymbolOnThatAxis)
{
    HomeObject* object = addObject(&bed);
    editor.setEntity(object);
    EXPECT_DOUBLE_EQ(editor.ui._spWidth->value(), 600.0);
    EXPECT_DOUBLE_EQ(editor.ui._spHeight->value(), 400.0);

    // 1200 over the 600 extent gives scale 2 on x, while y stays 1.
    typeInto(editor.ui._spWidth, QStringLiteral("1200"));
    EXPECT_EQ(object->scale(), Vec2(2, 1));
    EXPECT_DOUBLE_EQ(editor.ui._spWidth->value(), 1200.0);
    at(10);
    // 100 over the 400 extent gives scale 0.25 on y.
    typeInto(editor.ui._spHeight, QStringLiteral("100"));
    EXPECT_EQ(object->scale(), Vec2(2, 0.25f));
    at(20);
    // A typed 0 is raised to 1e-6, so the scale stays positive.
    typeInto(editor.ui._spWidth, QStringLiteral("0"));
    EXPECT_FLOAT_EQ(object->scale().x, 1e-6f) << "never zero, never mirrored";
    EXPECT_EQ(undoSteps(), 3u);
    commands()->undo();
    commands()->undo();
    commands()->undo();
    EXPECT_EQ(object->scale(), Vec2(1, 1));
}

TEST_F(QObjectPropertiesTest, WithoutASymbolOrItsExtentNothingIsDividedByZero)
{
    TestSymbol line(QStringLiteral("/innersymbol/line.dxf"), BoundingBox2D(Vec2(0, 0), Vec2(800, 0)));
    // The gone symbol is deleted right after use, which leaves its object with no symbol.
    auto* gone = new TestSymbol(QStringLiteral("/innersymbol/gone.dxf"), BoundingBox2D(Vec2(0, 0), Vec2(500, 500)));
    HomeObject* orphan = addObject(gone);
    delete gone;
    ASSERT_EQ(orphan->symbol(), nullptr);
    // The line's box is 800 by 0, a drawing with no depth.
    HomeObject* flat = addObject(&line);

    // Without a symbol the size is the scale itself.
    editor.setEntity(orphan);
    typeInto(editor.ui._spWidth, QStringLiteral("1500"));
    EXPECT_EQ(orphan->scale(), Vec2(1.5f, 1));

    // A drawing without depth cannot be sized in depth: its depth field shows the depth
    // the object has and takes nothing typed. Its width still can be sized.
    editor.setEntity(flat);
    const std::size_t before = undoSteps();
    EXPECT_FALSE(editor.ui._spHeight->isEnabled());
    typeInto(editor.ui._spHeight, QStringLiteral("300"));
    QTest::keyClick(editor.ui._spHeight, Qt::Key_Return);
    EXPECT_EQ(editor.ui._spHeight->text().toStdString(), "0.0") << "the field shows what the object has";
    EXPECT_EQ(flat->scale(), Vec2(1, 1));
    EXPECT_EQ(undoSteps(), before) << "nothing changed, nothing recorded";
    // 400 over the 800 extent gives scale 0.5 on x.
    typeInto(editor.ui._spWidth, QStringLiteral("400"));
    EXPECT_EQ(flat->scale(), Vec2(0.5f, 1));
    // The outline stays finite, so the zero depth never became a divisor.
    EXPECT_TRUE(std::isfinite(flat->outline().boundingBox().max.y));

    // The same editor filled for an object with depth takes a depth again.
    editor.setEntity(orphan);
    EXPECT_TRUE(editor.ui._spWidth->isEnabled());
    EXPECT_TRUE(editor.ui._spHeight->isEnabled());
}

TEST_F(QObjectPropertiesTest, EachPositionFieldChangesOnlyItsOwnAxis)
{
    HomeObject* object = addObject(&bed, Vec2(-1.5f, 2.0f));
    editor.setEntity(object);
    EXPECT_DOUBLE_EQ(editor.ui._spPositionX->value(), -1500.0) << "plans extend both ways from the origin";
    EXPECT_DOUBLE_EQ(editor.ui._spPositionY->value(), 2000.0);
    // Each typed axis leaves the other untouched, and two undos restore both axes.
    typeInto(editor.ui._spPositionY, QStringLiteral("2500"));
    EXPECT_EQ(object->position(), Vec2(-1.5f, 2.5f));
    at(10);
    typeInto(editor.ui._spPositionX, QStringLiteral("-3000"));
    EXPECT_EQ(object->position(), Vec2(-3.0f, 2.5f));
    commands()->undo();
    commands()->undo();
    EXPECT_EQ(object->position(), Vec2(-1.5f, 2.0f));
}

TEST_F(QObjectPropertiesTest, ARotationOfAFullTurnIsStoredAsNone)
{
    HomeObject* object = addObject(&bed);
    object->setRotation(90);
    editor.setEntity(object);
    // 360 is stored as 0 while the field keeps showing 360; undo brings back 90.
    editor.ui._spRotate->setValue(360);
    EXPECT_EQ(object->rotation(), 0.0f);
    EXPECT_DOUBLE_EQ(editor.ui._spRotate->value(), 360.0);
    commands()->undo();
    EXPECT_EQ(object->rotation(), 90.0f);
}

TEST_F(QObjectPropertiesTest, PillarSizeAndPositionOneAxisAtATime)
{
    auto* pillar = new HomePillar();
    pillar->setPosition(Vec2(-0.5f, 1.0f));
    pillar->setSize(Vec2(0.4f, 0.3f));
    document()->addEntity(pillar);
    QPillarProperties pillars;
    pillars.show();
    pillars.setEntity(pillar);
    EXPECT_DOUBLE_EQ(pillars.ui._spWidth->value(), 400.0);
    EXPECT_DOUBLE_EQ(pillars.ui._spHeight->value(), 300.0);

    // Pillar fields store size directly: 600 mm becomes 0.6 m on y, 250 mm becomes 0.25 m on x and
    // −750 mm becomes −0.75 m, each a step of its own.
    typeInto(pillars.ui._spHeight, QStringLiteral("600"));
    EXPECT_EQ(pillar->size(), Vec2(0.4f, 0.6f)) << "the width stays as it was";
    at(10);
    typeInto(pillars.ui._spWidth, QStringLiteral("250"));
    EXPECT_EQ(pillar->size(), Vec2(0.25f, 0.6f));
    at(20);
    typeInto(pillars.ui._spPositionY, QStringLiteral("-750"));
    EXPECT_EQ(pillar->position(), Vec2(-0.5f, -0.75f));
    EXPECT_EQ(undoSteps(), 3u);
    commands()->undo();
    commands()->undo();
    commands()->undo();
    EXPECT_EQ(pillar->size(), Vec2(0.4f, 0.3f));
    EXPECT_EQ(pillar->position(), Vec2(-0.5f, 1.0f));
}

} // namespace
