/*
 * Tests how pillars and texts in the document appear as scene items at 70 units per metre: a
 * pillar is a borderless light rectangle centred on its position, and a text is a label anchored
 * at its top-left corner. The helpers add entities to the fixture's document, and itemOf finds the
 * item whose entity() matches. Further tests check that items follow every edit, activity,
 * visibility and z offset, that only objects, pillars and texts get items, and that entities
 * edited after the view is gone make no test fail.
 */
#include "view/PlanViewFixture.h"

#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "view/PlanColors.h"
#include "view/QHomeObjectGraphicsItem.h"
#include "view/QHomeTextGraphicsItem.h"
#include "view/QPillarGraphicsItem.h"

#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace {

class PillarAndTextItemsTest : public PlanViewFixture
{
protected:
    HomePillar* addPillar(Vec2 position, Vec2 size)
    {
        auto* pillar = new HomePillar();
        pillar->setPosition(position);
        pillar->setSize(size);
        document()->addEntity(pillar);
        return pillar;
    }
    HomeText* addText(const QString& content, float fontSize)
    {
        auto* text = new HomeText();
        text->setText(content);
        text->setFontSize(fontSize);
        document()->addEntity(text);
        return text;
    }
    QBaseHomeGraphicsItem* itemOf(const HomeEntityBase* entity)
    {
        // Scans every base item in the scene and returns null when the entity has none, which the
        // callers assert against.
        for (QBaseHomeGraphicsItem* item : itemsOf<QBaseHomeGraphicsItem>())
            if (item->entity() == entity)
                return item;
        return nullptr;
    }
};

TEST_F(PillarAndTextItemsTest, PillarIsALightRectangleAroundItsPosition)
{
    HomePillar* pillar = addPillar({0, 0}, {0.4f, 0.6f});
    auto* item = dynamic_cast<QPillarGraphicsItem*>(itemOf(pillar));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->pos(), QPointF(0, 0));
    // A size of 0.4 × 0.6 m is 28 × 42 units, and the body is centred on the item's origin, so its
    // corner is at (−14, −21).
    EXPECT_NEAR(item->body()->rect().x(), -14, 1e-4);
    EXPECT_NEAR(item->body()->rect().y(), -21, 1e-4);
    EXPECT_NEAR(item->body()->rect().width(), 28, 1e-4);
    EXPECT_NEAR(item->body()->rect().height(), 42, 1e-4);
    EXPECT_EQ(item->body()->pen().style(), Qt::NoPen);
    EXPECT_EQ(item->body()->brush(), QBrush(itemLightColor));

    pillar->setPosition({2, 1});
    pillar->setSize({1, 1});
    // Position (2, 1) m becomes (140, 70) units with y not flipped, and a 1 m side becomes 70
    // units.
    EXPECT_EQ(item->pos(), QPointF(140, 70));
    EXPECT_NEAR(item->body()->rect().width(), 70, 1e-4);
    EXPECT_DOUBLE_EQ(item->rotation(), 0);
}

TEST_F(PillarAndTextItemsTest, TextSitsWithItsTopLeftCornerOnThePosition)
{
    HomeText* text = addText(QStringLiteral(u"客厅 Living"), 0.25f);
    text->setPosition({1, 2});
    text->setRotation(-30);
    auto* item = dynamic_cast<QHomeTextGraphicsItem*>(itemOf(text));
    ASSERT_NE(item, nullptr);
    QGraphicsSimpleTextItem* label = item->textItem();
    // Position (1, 2) m becomes (70, 140), and the rotation of −30 is passed on unchanged.
    EXPECT_EQ(item->pos(), QPointF(70, 140));
    EXPECT_DOUBLE_EQ(item->rotation(), -30);
    EXPECT_EQ(label->pos(), QPointF(0, 0));
    EXPECT_EQ(label->text(), text->text());
    // 0.25 m is 17.5 units; the pixel size is truncated.
    EXPECT_EQ(label->font().pixelSize(), 17);
    EXPECT_EQ(label->font().family(), text->fontFamily());
    EXPECT_FALSE(label->font().italic());
    EXPECT_EQ(label->pen().style(), Qt::NoPen);
    EXPECT_EQ(label->brush(), QBrush(Qt::white));
    // What is drawn fills the text's outline from its top-left corner.
    const QRectF drawn = label->boundingRect();
    EXPECT_EQ(drawn.topLeft(), QPointF(0, 0));
    // textSize() is in metres, so it is multiplied by 70; the tolerance of one unit absorbs
    // rounding in the font metrics.
    EXPECT_NEAR(drawn.width(), text->textSize().x * 70, 1.0);
    EXPECT_NEAR(drawn.height(), text->textSize().y * 70, 1.0);
}

TEST_F(PillarAndTextItemsTest, TextItemFollowsEveryTextEdit)
{
    HomeText* text = addText(QStringLiteral("A"), 1.0f);
    QGraphicsSimpleTextItem* label = dynamic_cast<QHomeTextGraphicsItem*>(itemOf(text))->textItem();
    text->setText(QStringLiteral("Kitchen"));
    EXPECT_EQ(label->text(), QStringLiteral("Kitchen"));
    text->setColor(QColor(200, 10, 10));
    EXPECT_EQ(label->brush(), QBrush(QColor(200, 10, 10)));
    text->setFontSize(0.5f);
    // A size of 0.5 m times 70 is exactly 35, so no truncation shows here.
    EXPECT_EQ(label->font().pixelSize(), 35);
    text->setFontFamily(QStringLiteral("Sans"));
    EXPECT_EQ(label->font().family(), QStringLiteral("Sans"));
    // Too small for a pixel: the same one pixel the outline is measured with, no Qt warning.
    text->setFontSize(0.001f);
    // A size of 0.001 m is 0.07 units, which truncates to 0 and is raised to 1.
    EXPECT_EQ(label->font().pixelSize(), 1);
}

// One item per furniture object, pillar and text, none for the document's other entities;
// each follows activity, visibility and z, and goes with its entity.
TEST_F(PillarAndTextItemsTest, OneItemPerKindFollowingItsEntity)
{
    // These types are in the document but must get no item of any kind.
    for (int type : {TypeHomeDocument, TypeSymbolDefine, TypeWallLink, TypeTestPropEntity})
        document()->addEntity(new PlainEntity(type));
    EXPECT_TRUE(itemsOf<QBaseHomeGraphicsItem>().empty());

    auto* object = new HomeObject(nullptr);
    document()->addEntity(object);
    HomePillar* pillar = addPillar({1, 1}, {0.4f, 0.4f});
    HomeText* text = addText(QStringLiteral("T"), 0.3f);
    // An object with a null symbol still gets its own item.
    EXPECT_EQ(itemsOf<QHomeObjectGraphicsItem>().size(), 1u);
    EXPECT_EQ(itemsOf<QPillarGraphicsItem>().size(), 1u);
    EXPECT_EQ(itemsOf<QHomeTextGraphicsItem>().size(), 1u);
    EXPECT_EQ(itemsOf<QBaseHomeGraphicsItem>().size(), 3u);

    for (HomeEntityBase* entity : std::initializer_list<HomeEntityBase*>{object, pillar, text}) {
        QBaseHomeGraphicsItem* item = itemOf(entity);
        // The type id is streamed so that a failure names the kind of entity.
        ASSERT_NE(item, nullptr) << entity->typeId();
        EXPECT_EQ(item->parentItem(), nullptr);
        EXPECT_EQ(item->scene(), scene());
        EXPECT_TRUE(item->isVisible());
        // Deactivating and hiding each hide the item, and each is undone before the next check, so
        // the two are tested separately.
        entity->setActive(false);
        EXPECT_FALSE(item->isVisible()) << entity->typeId();
        entity->setActive(true);
        entity->setVisible(false);
        EXPECT_FALSE(item->isVisible()) << entity->typeId();
        entity->setVisible(true);
        EXPECT_TRUE(item->isVisible()) << entity->typeId();
        entity->setZOffset(0.5f);
        EXPECT_DOUBLE_EQ(item->zValue(), entity->zValue()) << entity->typeId();
        // With a z offset of 0.5, the item sits at its type's layer plus 0.5.
        EXPECT_DOUBLE_EQ(item->zValue(), layerOfType(entity->typeId()) + 0.5) << entity->typeId();
    }
    const std::size_t before = scene()->items().size();
    pillar->destroy();
    EXPECT_EQ(scene()->items().size(), before - 2);  // the item and its body
    text->destroy();
    object->destroy();
    // Once all three are destroyed, no base item remains in the scene.
    EXPECT_TRUE(itemsOf<QBaseHomeGraphicsItem>().empty());
}

TEST_F(PillarAndTextItemsTest, EntitiesOutlivingTheSceneTouchNothing)
{
    HomePillar* pillar = addPillar({1, 1}, {0.4f, 0.4f});
    HomeText* text = addText(QStringLiteral("T"), 0.3f);
    // Dropping the view takes the scene and its items with it; the edits and destroys that follow
    // have no assertions, so the test passes when they complete without reaching the deleted
    // items.
    view.reset();
    pillar->setSize({1, 1});
    text->setText(QStringLiteral("U"));
    text->setColor(Qt::red);
    text->setActive(false);
    pillar->destroy();
    text->destroy();
}

} // namespace
