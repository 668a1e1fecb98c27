#include "view/PlanViewFixture.h"

#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"
#include "symbols/ISymbolManager.h"
#include "view/QHomeTextGraphicsItem.h"
#include "view/QPillarGraphicsItem.h"
#include "view/QWallDoorGraphicsItem.h"
#include "view/QWallGraphicsItem.h"
#include "view/QWallWndGraphicsItem.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The shipped library, read once from the source tree.
ISymbolManager& shippedLibrary()
{
    static ISymbolManager library(QStringLiteral(KAVUDOR_SOURCE_DIR "/data"));
    return library;
}

constexpr int H = HomeWall::Horizontal;
constexpr int V = HomeWall::Vertical;

// Renders the fixture plan at several zooms into PNGs kept under the build tree, and
// checks that the lines stay one pixel wide whatever the zoom.
class PlanRenderTest : public PlanViewFixture
{
protected:
    void SetUp() override
    {
        PlanViewFixture::SetUp();
        buildPlan();
    }

    void linkChain(const std::vector<HomeWall*>& walls)
    {
        for (std::size_t i = 0; i < walls.size(); ++i)
            HomeWall::linkTo(walls[i], HomeWall::FinishEnd, walls[(i + 1) % walls.size()], HomeWall::StartEnd);
    }

    static void addDoor(HomeWall* wall, float position, int kind, int side)
    {
        auto* door = new HomeDoor();
        door->setDoorType(kind);
        door->setOpenType(side);
        wall->addAttachment(door);
        door->setPosition(position);
    }

    // An L-shaped room with a T junction, every door kind opening to both sides, a plain
    // and a bay window, and a load-bearing wall.
    void buildPlan()
    {
        HomeWall* top = addWall({1, 1}, {7, 1}, H);
        HomeWall* right = addWall({7, 1}, {7, 4}, V);
        HomeWall* step = addWall({7, 4}, {4, 4}, H);
        HomeWall* inner = addWall({4, 4}, {4, 7}, V);
        HomeWall* bottom = addWall({4, 7}, {1, 7}, H);
        HomeWall* left = addWall({1, 7}, {1, 1}, V);
        linkChain({top, right, step, inner, bottom, left});
        HomeWall* stem = addWall({4, 1}, {4, 3}, V, 0.2f);
        HomeWall::linkTo(stem, HomeWall::StartEnd, top, HomeWall::Body);
        stem->setIsHeavy(true);

        addDoor(top, 0.3f, 0, 0);
        addDoor(top, 1.5f, 0, 2);
        addDoor(top, 3.5f, 0, 1);
        addDoor(top, 4.7f, 0, 3);
        addDoor(right, 0.3f, 1, 0);
        addDoor(right, 1.6f, 1, 2);
        addDoor(step, 0.3f, 2, 0);
        addDoor(step, 1.6f, 2, 2);
        addDoor(bottom, 0.3f, 3, 0);
        addDoor(bottom, 1.6f, 3, 2);
        auto* window = new HomeWindow();
        left->addAttachment(window);
        window->setPosition(1.0f);
        auto* bay = new HomeWindow();
        inner->addAttachment(bay);
        bay->setPosition(0.8f);
        bay->setOffset(-0.3f);
        furnish();
    }

    static HomeObject* addObject(PlanSymbol* symbol, Vec2 position, float rotation = 0)
    {
        auto* object = new HomeObject(symbol);
        object->setPosition(position);
        object->setRotation(rotation);
        document()->addEntity(object);
        return object;
    }

    static PlanSymbol* shipped(const char* file)
    {
        PlanSymbol* symbol = shippedLibrary().findSymbol(QStringLiteral("/innersymbol/") + QLatin1String(file));
        EXPECT_NE(symbol, nullptr) << file;
        return symbol;
    }

    // Furniture from the shipped library, an object whose symbol is missing (outside the
    // room, in the L's notch), a pillar in the inner corner and a label.
    void furnish()
    {
        addObject(shipped("double_bed.dxf"), {2.5f, 5.5f});
        addObject(shipped("nightstand.dxf"), {1.35f, 4.5f});
        addObject(shipped("dining_table.dxf"), {2.4f, 2.8f});
        addObject(shipped("sofa.dxf"), {5.5f, 3.45f}, 180);
        addObject(shipped("armchair.dxf"), {6.1f, 2.4f}, 270);
        addObject(shipped("plant.dxf"), {4.5f, 3.6f});
        placeholder = addObject(nullptr, {5.5f, 5.5f});
        auto* pillar = new HomePillar();
        pillar->setPosition({4, 4});
        document()->addEntity(pillar);
        auto* text = new HomeText();
        text->setText(QStringLiteral(u"客厅 Living"));
        text->setFontSize(0.25f);
        text->setPosition({4.3f, 2.2f});
        document()->addEntity(text);
    }

    QImage render(int percent)
    {
        view->setZoomPercent(percent);
        const QRectF plan(0, 0, 8 * 70, 8 * 70);
        const QSize size = (plan.size() * percent / 100.0).toSize();
        view->resize(size + QSize(40, 40));
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->centerOn(plan.center());
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHints(view->renderHints());
        view->render(&painter, QRectF(), view->viewport()->rect());
        return image;
    }

    // Runs of pixels that pass the test along a column of widget pixels.
    template <typename Test>
    static std::vector<int> runsOf(const QImage& image, int x, int y0, int y1, Test test)
    {
        std::vector<int> runs;
        int run = 0;
        for (int y = y0; y <= y1; ++y) {
            const bool bright = test(image.pixelColor(x, y));
            if (bright) {
                ++run;
            } else if (run) {
                runs.push_back(run);
                run = 0;
            }
        }
        if (run)
            runs.push_back(run);
        return runs;
    }
    static std::vector<int> brightRuns(const QImage& image, int x, int y0, int y1)
    {
        return runsOf(image, x, y0, y1, [](QColor c) { return qGray(c.rgb()) > 120; });
    }
    static std::vector<int> redRuns(const QImage& image, int x, int y0, int y1)
    {
        return runsOf(image, x, y0, y1, [](QColor c) { return c.red() > 90 && c.red() > 2 * c.green(); });
    }

    HomeObject* placeholder = nullptr;
};

TEST_F(PlanRenderTest, LinesStayOnePixelWideAtEveryZoom)
{
    const QString folder = QStringLiteral(KAVUDOR_BINARY_DIR "/test-artifacts");
    QDir().mkpath(folder);
    for (int percent : {25, 100, 400}) {
        const QImage image = render(percent);
        ASSERT_TRUE(image.save(folder + QStringLiteral("/plan-%1.png").arg(percent)));
        // Across the top wall's two faces, clear of its doors and of the grid.
        const Vec2 a = view->mapFromScene(Vec2(6.8f * 70, 0.8f * 70));
        const Vec2 b = view->mapFromScene(Vec2(6.8f * 70, 1.2f * 70));
        const std::vector<int> runs = brightRuns(image, int(a.x), int(a.y), int(b.y));
        ASSERT_FALSE(runs.empty()) << percent;
        if (percent == 25) {
            // The faces lie under two pixels apart; together they still span few pixels.
            EXPECT_LE(runs.size(), 2u);
            int total = 0;
            for (int r : runs)
                total += r;
            EXPECT_LE(total, 4) << percent;
        } else {
            ASSERT_EQ(runs.size(), 2u) << percent;
            for (int r : runs)
                EXPECT_LE(r, 2) << percent;
        }
        // Down through the placeholder's box: its top edge, its diagonal, its bottom edge.
        const Vec2 c = view->mapFromScene(Vec2(5.3f * 70, 4.8f * 70));
        const Vec2 d = view->mapFromScene(Vec2(5.3f * 70, 6.2f * 70));
        const std::vector<int> red = redRuns(image, int(c.x), int(c.y), int(d.y));
        ASSERT_EQ(red.size(), 3u) << percent;
        for (int r : red)
            EXPECT_LE(r, 2) << percent;
    }
}

} // namespace

namespace {

// What is thinner than a pixel at a zoom is drawn as its box (walls and their openings)
// or left out (texts whose glyphs are under a pixel); from 25 % on all is detailed.
TEST_F(PlanRenderTest, ThinDetailsGiveWayToBoxesOnlyWhenSmallerThanAPixel)
{
    QWallGraphicsItem* thinWall = nullptr;
    for (QWallGraphicsItem* wall : itemsOf<QWallGraphicsItem>())
        if (static_cast<HomeWall*>(wall->entity())->thickness() == 0.1f)
            thinWall = wall;
    ASSERT_NE(thinWall, nullptr);
    // Walls of 0.1 m (7 units) hold every opening; the labels' font is 0.25 m (17.5 units).
    const std::pair<const char*, QBaseHomeGraphicsItem*> table[] = {
        {"wall", thinWall},
        {"door", itemsOf<QWallDoorGraphicsItem>().front()},
        {"window", itemsOf<QWallWndGraphicsItem>().front()},
        {"text", itemsOf<QHomeTextGraphicsItem>().front()},
    };
    for (const auto& [name, item] : table) {
        for (double zoom : {0.05, 0.1})
            EXPECT_TRUE(item->drawsAsBox(zoom)) << name << " at " << zoom;
        for (double zoom : {0.25, 1.0, 4.0})
            EXPECT_FALSE(item->drawsAsBox(zoom)) << name << " at " << zoom;
    }
    EXPECT_FALSE(itemsOf<QPillarGraphicsItem>().front()->drawsAsBox(0.05)) << "a pillar is its box already";
}

} // namespace
