#include "view/PlanViewFixture.h"

#include "model/HomeDoor.h"
#include "model/HomePillar.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"
#include "model/I2DSceneManager.h"
#include "model/WallLink.h"
#include "view/QBaseHomeGraphicsItem.h"
#include "view/QPillarGraphicsItem.h"

#include <QGraphicsRectItem>
#include <QPaintEvent>
#include <QTest>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>

namespace {

// What a plan leaves in the view and the model: the scene's items by class, where the
// entity items stand, the index entries, the document's entities and the joint records.
struct PlanTraces
{
    std::map<std::string, int> itemsByClass;
    std::vector<std::pair<qreal, qreal>> entityItemPlaces;
    std::size_t indexEntries = 0;
    std::size_t entities = 0;
    std::size_t jointRecords = 0;

    bool operator==(const PlanTraces& other) const
    {
        return itemsByClass == other.itemsByClass && entityItemPlaces == other.entityItemPlaces
            && indexEntries == other.indexEntries && entities == other.entities && jointRecords == other.jointRecords;
    }
};

class PlanClearTest : public PlanViewFixture
{
protected:
    PlanTraces traces()
    {
        PlanTraces found;
        for (QGraphicsItem* item : scene()->items()) {
            ++found.itemsByClass[typeid(*item).name()];
            if (dynamic_cast<QBaseHomeGraphicsItem*>(item)) {
                const QRectF box = item->sceneBoundingRect();
                found.entityItemPlaces.emplace_back(box.center().x(), box.center().y());
            }
        }
        std::sort(found.entityItemPlaces.begin(), found.entityItemPlaces.end());
        found.indexEntries = I2DSceneManager::find()->size();
        found.entities = document()->entities().size();
        for (HomeEntityBase* entity : document()->entities())
            if (entity->typeId() == TypeHomeWall)
                found.jointRecords += static_cast<HomeWall*>(entity)->links().size();
        return found;
    }

    // Rooms of four joined walls with a door, a window and a pillar each.
    void addRooms(int count)
    {
        for (int i = 0; i < count; ++i) {
            const Vec2 c0(float(i) * 5, 0), c1 = c0 + Vec2(4, 0), c2 = c0 + Vec2(4, 3), c3 = c0 + Vec2(0, 3);
            HomeWall* walls[] = {addWall(c0, c1, HomeWall::Horizontal), addWall(c1, c2, HomeWall::Vertical),
                                 addWall(c2, c3, HomeWall::Horizontal), addWall(c3, c0, HomeWall::Vertical)};
            for (int w = 0; w < 4; ++w)
                HomeWall::linkTo(walls[w], 1, walls[(w + 1) % 4], 0);
            auto* door = new HomeDoor();
            walls[0]->addAttachment(door);
            door->setPosition(1.0f);
            auto* window = new HomeWindow();
            walls[2]->addAttachment(window);
            window->setPosition(1.0f);
            auto* pillar = new HomePillar();
            pillar->setPosition(c0 + Vec2(0.5f, 0.5f));
            document()->addEntity(pillar);
        }
    }

    QTemporaryDir folder;
};

// New leaves the view and the model as a fresh start found them, and the plan opened
// again afterwards is shown, indexed and saved exactly as it was the first time.
TEST_F(PlanClearTest, AClearLeavesNothingBehindAndTheReopenedPlanIsTheSame)
{
    const PlanTraces fresh = traces();
    addRooms(3);
    const QString path = folder.filePath("rooms.hom");
    ASSERT_TRUE(document()->saveToFile(path));
    document()->clear();
    ASSERT_TRUE(document()->loadFromFile(path));
    const PlanTraces opened = traces();
    ASSERT_EQ(opened.entities, 3u * 5);
    ASSERT_EQ(opened.indexEntries, 3u * 7);
    ASSERT_EQ(opened.jointRecords, 3u * 8);

    document()->clear();
    EXPECT_TRUE(traces() == fresh) << "something of the plan stayed behind";

    ASSERT_TRUE(document()->loadFromFile(path));
    EXPECT_TRUE(traces() == opened) << "the plan opened again differs";
    const QString again = folder.filePath("again.hom");
    ASSERT_TRUE(document()->saveToFile(again));
    QFile first(path), second(again);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), second.readAll());
}

// New takes the items of the plan's entities and nothing else: the grid, overlays and a
// tool's preview of an entity outside the plan stay, stacked as they were.
TEST_F(PlanClearTest, AClearKeepsWhatIsNotThePlansStackedAsItWas)
{
    const auto notThePlans = [this] {
        std::vector<QGraphicsItem*> found;
        const auto& entities = document()->entities();
        for (QGraphicsItem* item : scene()->items(Qt::AscendingOrder)) {
            const auto* entityItem = dynamic_cast<QBaseHomeGraphicsItem*>(item->topLevelItem());
            if (!entityItem || std::find(entities.begin(), entities.end(), entityItem->entity()) == entities.end())
                found.push_back(item);
        }
        return found;
    };
    auto* below = new QGraphicsRectItem(0, 0, 70, 70);
    scene()->addItem(below);
    addRooms(2);
    auto* level = new QGraphicsRectItem(0, 0, 70, 70);
    scene()->addItem(level);
    auto* overlay = new QGraphicsRectItem(0, 0, 70, 70);
    overlay->setZValue(9999);
    scene()->addItem(overlay);
    auto* preview = new HomePillar();
    preview->setTransient(true);
    new QPillarGraphicsItem(scene(), preview);
    addRooms(1);
    const std::vector<QGraphicsItem*> kept = notThePlans();
    ASSERT_GT(scene()->items().size(), kept.size() + 3 * 5) << "the plan shows";

    document()->clear();
    EXPECT_EQ(scene()->items(Qt::AscendingOrder).size(), kept.size()) << "an item of the plan stayed";
    EXPECT_TRUE(notThePlans() == kept) << "what is not the plan's was lost or restacked";
    preview->destroy();
    delete overlay;
    delete level;
    delete below;
}

// Records the region of each paint of a widget.
class PaintLog : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }

    std::vector<QRegion> regions;
};

// New repaints a view showing the plan whole, in one paint, whatever way of updating the
// view was set, and leaves that way set.
TEST_F(PlanClearTest, NewRepaintsTheViewWholeAndKeepsItsWayOfUpdating)
{
    view->resize(400, 300);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QWidget* viewport = view->viewport();
    PaintLog log;
    viewport->installEventFilter(&log);
    const QGraphicsView::ViewportUpdateMode modes[] = {
        QGraphicsView::MinimalViewportUpdate, // the view's own
        QGraphicsView::SmartViewportUpdate,
        QGraphicsView::BoundingRectViewportUpdate,
        QGraphicsView::FullViewportUpdate,
    };
    for (const QGraphicsView::ViewportUpdateMode mode : modes) {
        SCOPED_TRACE(int(mode));
        view->setViewportUpdateMode(mode);
        addRooms(3);
        view->centerOn(QPointF(2, 1.5) * 70);
        log.regions.clear();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !log.regions.empty(); })) << "the plan was drawn";

        log.regions.clear();
        document()->clear();
        EXPECT_EQ(view->viewportUpdateMode(), mode);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !log.regions.empty(); })) << "the view was repainted";
        EXPECT_EQ(log.regions.front().rectCount(), 1) << "a paint of that many pieces";
        EXPECT_EQ(log.regions.front().boundingRect(), viewport->rect());
    }
    viewport->removeEventFilter(&log);
}

} // namespace
