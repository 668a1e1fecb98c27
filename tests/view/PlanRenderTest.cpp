#include "view/PlanViewFixture.h"

#include "model/HomeDoor.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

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

    // Runs of bright pixels along a column of widget pixels.
    static std::vector<int> brightRuns(const QImage& image, int x, int y0, int y1)
    {
        std::vector<int> runs;
        int run = 0;
        for (int y = y0; y <= y1; ++y) {
            const bool bright = qGray(image.pixel(x, y)) > 120;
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
    }
}

} // namespace
