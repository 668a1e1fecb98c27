#include "view/PlanViewFixture.h"

#include "model/HomeObject.h"
#include "symbols/DxfSymbol.h"
#include "view/PlanColors.h"
#include "view/QHomeObjectGraphicsItem.h"

#include <QCoreApplication>
#include <QGraphicsLineItem>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <rapidxml/rapidxml.hpp>

#include <string>

namespace {

// Whether the colour appears within two pixels of (x, y): aliased lines may fall either side.
bool colourNear(const QImage& image, int x, int y, QColor colour)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (image.pixelColor(x + dx, y + dy) == colour)
                return true;
    return false;
}

// A 500 mm square drawn from lines, its box away from the drawing's origin.
std::unique_ptr<DxfSymbol> squareSymbol()
{
    std::string text = "<DxfSymbol symbolUrl=\"/innersymbol/square.dxf\"><lines>"
                       "<l x1=\"1000\" y1=\"1000\" x2=\"1500\" y2=\"1000\"/><l x1=\"1500\" y1=\"1000\" x2=\"1500\" y2=\"1500\"/>"
                       "<l x1=\"1500\" y1=\"1500\" x2=\"1000\" y2=\"1500\"/><l x1=\"1000\" y1=\"1500\" x2=\"1000\" y2=\"1000\"/>"
                       "</lines></DxfSymbol>";
    XmlDocument document;
    document.parse<0>(text.data());
    return std::make_unique<DxfSymbol>(document.first_node("DxfSymbol"));
}

class QHomeObjectGraphicsItemTest : public PlanViewFixture
{
protected:
    HomeObject* addObject(PlanSymbol* symbol, Vec2 position = Vec2(1, 1))
    {
        auto* object = new HomeObject(symbol);
        object->setPosition(position);
        document()->addEntity(object);
        return object;
    }
    QHomeObjectGraphicsItem* itemOf(const HomeObject* object)
    {
        for (QHomeObjectGraphicsItem* item : itemsOf<QHomeObjectGraphicsItem>())
            if (item->entity() == object)
                return item;
        return nullptr;
    }
    // Scene units 40..100 square, ten pixels per unit: around an object at (1, 1).
    QImage renderScene()
    {
        QImage image(600, 600, QImage::Format_RGB32);
        QPainter painter(&image);
        scene()->render(&painter, QRectF(0, 0, 600, 600), QRectF(40, 40, 60, 60));
        return image;
    }
    // A paint, then the event loop turn that follows it.
    void paintAndSettle()
    {
        renderScene();
        QCoreApplication::processEvents();
    }
    static void expectPlaceholder(QHomeObjectGraphicsItem* item, bool shown)
    {
        EXPECT_EQ(item->showsPlaceholder(), shown);
        EXPECT_EQ(item->pen().style(), shown ? Qt::SolidLine : Qt::NoPen);
        if (shown) {
            EXPECT_EQ(item->pen().color(), QColor(Qt::red));
            EXPECT_EQ(item->pen().widthF(), 0.0);
            ASSERT_NE(item->cross(), nullptr);
            EXPECT_EQ(item->cross()->pen(), QPen(Qt::red, 0));
        }
        if (item->cross()) {
            EXPECT_EQ(item->cross()->isVisible(), shown);
        }
    }

    std::unique_ptr<DxfSymbol> symbol = squareSymbol();
};

TEST_F(QHomeObjectGraphicsItemTest, BoxIsTheSymbolTimesTheScaleAroundThePosition)
{
    HomeObject* object = addObject(symbol.get(), Vec2(1, 2));
    object->setRotation(90);
    QHomeObjectGraphicsItem* item = itemOf(object);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->pos(), QPointF(70, 140));
    EXPECT_DOUBLE_EQ(item->rotation(), 90);
    expectRect(item->rect(), QRectF(-17.5, -17.5, 35, 35), "symbol box");
    EXPECT_EQ(item->brush(), QBrush(sceneBackgroundColor));
    expectPlaceholder(item, false);
    EXPECT_EQ(item->cross(), nullptr);

    object->setScale({2, 0.5f});
    object->setPosition({3, 0});
    expectRect(item->rect(), QRectF(-35, -8.75, 70, 17.5), "scaled");
    EXPECT_EQ(item->pos(), QPointF(210, 0));
}

// Read from a file whose symbol the library lacks: a 70 by 70 red box with one diagonal,
// which keeps its first size when the box is resized.
TEST_F(QHomeObjectGraphicsItemTest, MissingSymbolShowsARedBoxWithADiagonal)
{
    HomeObject* object = addObject(nullptr);
    QHomeObjectGraphicsItem* item = itemOf(object);
    expectRect(item->rect(), QRectF(-35, -35, 70, 70), "placeholder");
    expectPlaceholder(item, true);
    EXPECT_EQ(item->cross()->line(), QLineF(-35, -35, 35, 35));
    EXPECT_EQ(item->cross()->parentItem(), item);

    entityInterface<IResizableEntity>(object)->setSize({2, 1});
    expectRect(item->rect(), QRectF(-70, -35, 140, 70), "resized");
    EXPECT_EQ(item->cross()->line(), QLineF(-35, -35, 35, 35));
}

// A symbol set without a signal is seen at the next paint; the box is laid out after
// that paint, not during it.
TEST_F(QHomeObjectGraphicsItemTest, ASymbolThatArrivesClearsThePlaceholder)
{
    HomeObject* object = addObject(nullptr);
    QHomeObjectGraphicsItem* item = itemOf(object);
    object->setSymbol(symbol.get());
    renderScene();
    expectRect(item->rect(), QRectF(-35, -35, 70, 70), "during the paint");
    QCoreApplication::processEvents();
    expectRect(item->rect(), QRectF(-17.5, -17.5, 35, 35), "after the paint");
    expectPlaceholder(item, false);
}

TEST_F(QHomeObjectGraphicsItemTest, ASymbolThatGoesBringsThePlaceholderBack)
{
    HomeObject* object = addObject(symbol.get());
    QHomeObjectGraphicsItem* item = itemOf(object);
    symbol.reset();
    paintAndSettle();
    expectRect(item->rect(), QRectF(-35, -35, 70, 70), "placeholder");
    expectPlaceholder(item, true);
    EXPECT_EQ(item->cross()->line(), QLineF(-35, -35, 35, 35));

    auto other = squareSymbol();
    object->setSymbol(other.get());
    paintAndSettle();
    expectPlaceholder(item, false);
    other.reset();
    paintAndSettle();
    expectPlaceholder(item, true);
}

// Undoing a deletion after the symbol went: reactivation lays the box out again.
TEST_F(QHomeObjectGraphicsItemTest, ReactivationLaysTheBoxOutAgain)
{
    HomeObject* object = addObject(symbol.get());
    QHomeObjectGraphicsItem* item = itemOf(object);
    object->setActive(false);
    EXPECT_FALSE(item->isVisible());
    symbol.reset();
    object->setActive(true);
    EXPECT_TRUE(item->isVisible());
    expectPlaceholder(item, true);
    expectRect(item->rect(), QRectF(-35, -35, 70, 70), "placeholder");
}

// A queued layout must not reach an item that went in between.
TEST_F(QHomeObjectGraphicsItemTest, ObjectDestroyedBeforeTheQueuedLayout)
{
    HomeObject* object = addObject(nullptr);
    object->setSymbol(symbol.get());
    renderScene();
    object->destroy();
    QCoreApplication::processEvents();
    EXPECT_TRUE(itemsOf<QHomeObjectGraphicsItem>().empty());
}

// The symbol in the light colour over the dark box; a placeholder's outline in red.
TEST_F(QHomeObjectGraphicsItemTest, PaintsTheSymbolOrTheRedOutline)
{
    addObject(symbol.get());
    // The square's left side runs at scene x 52.5, the box's middle row at y 70.
    QImage image = renderScene();
    EXPECT_TRUE(colourNear(image, 125, 300, itemLightColor));
    EXPECT_EQ(image.pixelColor(160, 250), sceneBackgroundColor);

    symbol.reset();
    paintAndSettle();
    image = renderScene();
    // The 70 by 70 box now spans scene 35..105: its outline lies outside the rendered area,
    // the diagonal crosses the middle.
    EXPECT_TRUE(colourNear(image, 300, 300, QColor(Qt::red)));
    EXPECT_FALSE(colourNear(image, 125, 300, itemLightColor));
}

TEST_F(QHomeObjectGraphicsItemTest, ObjectsOutlivingTheSceneTouchNothing)
{
    HomeObject* object = addObject(nullptr);
    object->setSymbol(symbol.get());
    renderScene();
    view.reset();
    QCoreApplication::processEvents();
    object->setPosition({2, 2});
    object->setActive(false);
    object->setActive(true);
    object->destroy();
}

} // namespace
