#include "e2e/ProgramFixture.h"

#include "model/HomeDoor.h"
#include "model/HomeDocument.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"
#include "model/PlanSymbol.h"
#include "model/ServiceRegistry.h"
#include "model/WallLink.h"
#include "symbols/ISymbolManager.h"
#include "view/CreateDoorViewHandler.h"
#include "view/CreateObjectViewHandler.h"
#include "view/CreatePillarViewHandler.h"
#include "view/CreateWallViewHandler.h"
#include "view/CreateWindowHandler.h"
#include "view/Home2DView.h"
#include "view/IViewService2D.h"

#include <QFile>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

const char* const componentNames[] = {"start", "end", "body"};

std::vector<HomeEntityBase*> entitiesOf(int typeId)
{
    std::vector<HomeEntityBase*> found;
    HomeDocument::current()->collectEntitiesVector(found, typeId);
    return found;
}

// The plan as a person would check it against the drawing: places in metres from the
// room's origin, walls numbered in plan order.
std::string describePlan(Vec2 origin)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(3);
    auto point = [&origin](Vec2 p) {
        std::ostringstream text;
        text << std::fixed << std::setprecision(3) << "(" << p.x - origin.x << ", " << p.y - origin.y << ")";
        return text.str();
    };
    auto part = [](int component) { return component >= 0 && component <= 2 ? componentNames[component] : "?"; };
    const std::vector<HomeEntityBase*> walls = entitiesOf(TypeHomeWall);
    for (std::size_t i = 0; i < walls.size(); ++i) {
        auto* wall = static_cast<HomeWall*>(walls[i]);
        out << "wall " << i << ": " << point(wall->position1()) << " to " << point(wall->position2())
            << ", thickness " << wall->thickness() << ", direction " << wall->direction() << ", offset "
            << wall->offset() << "\n";
        for (const WallLink* link : wall->links())
            out << "  its " << part(link->selfComponent) << " joins wall "
                << std::find(walls.begin(), walls.end(), link->target) - walls.begin() << " at its "
                << part(link->targetComponent) << "\n";
        for (WallAttachment* opening : wall->attachments()) {
            out << "  " << opening->className() << " at " << opening->positionAlongWall() << ", width "
                << opening->width();
            if (auto* door = dynamic_cast<HomeDoor*>(opening))
                out << ", door type " << door->doorType() << ", opens " << door->openType();
            if (auto* window = dynamic_cast<HomeWindow*>(opening))
                out << ", offset " << window->offset();
            out << "\n";
        }
    }
    for (HomeEntityBase* entity : entitiesOf(TypeHomePillar)) {
        auto* pillar = static_cast<HomePillar*>(entity);
        out << "pillar at " << point(pillar->position()) << ", size " << pillar->size().x << " by "
            << pillar->size().y << "\n";
    }
    for (HomeEntityBase* entity : entitiesOf(TypeHomeObject)) {
        auto* object = static_cast<HomeObject*>(entity);
        const PlanSymbol* symbol = object->symbol();
        out << (symbol ? symbol->url().toStdString() : "no symbol") << " at " << point(object->position()) << ", rotation "
            << object->rotation() << ", scale " << object->scale().x << " by " << object->scale().y << "\n";
    }
    return out.str();
}

class DrawRoomTest : public ProgramFixture
{
protected:
    static ISymbolManager* symbols() { return findService<ISymbolManager>("ISymbolManager"); }

    std::vector<HomeWall*> walls() const
    {
        std::vector<HomeWall*> found;
        for (HomeEntityBase* entity : entitiesOf(TypeHomeWall))
            found.push_back(static_cast<HomeWall*>(entity));
        return found;
    }

    void expectPoint(Vec2 actual, Vec2 metres, const char* what) const
    {
        const Vec2 expected = planAt(metres);
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    }

    // Light pixels (the plan's lines, not its grid or background) on a run of the
    // screenshot across a place.
    int lightPixelsAcross(const QImage& shot, Vec2 metres, Qt::Orientation run, int halfLength) const
    {
        const QPoint centre = view()->viewport()->mapTo(window(), pixelAt(metres));
        const QPoint step = run == Qt::Vertical ? QPoint(0, 1) : QPoint(1, 0);
        int count = 0;
        for (int i = -halfLength; i <= halfLength; ++i)
            count += qGray(shot.pixel(centre + step * i)) > 100 ? 1 : 0;
        return count;
    }

    // The room's outline clockwise from its top left corner, the first side typed.
    void drawRoom()
    {
        arm(&wallTool);
        click({0, 0});
        moveTo({2, 0});
        typeDigits("5000");
        keyClick(Qt::Key_Return);
        click({5, 4});
        click({0, 4});
        // Near the first corner the last side closes the room and ends the chain.
        click({0, 0.1f});
    }

    // From the top side's body down onto the bottom side's body.
    void drawInnerWall()
    {
        click({3, 0});
        click({3, 4});
    }

    // A door turned to open the other way, and a window.
    void setOpenings()
    {
        arm(&doorTool);
        moveTo({1.5f, 4});
        const int opening = doorTool.previewDoor()->openType();
        keyClick(Qt::Key_Space);
        EXPECT_NE(doorTool.previewDoor()->openType(), opening) << "Space turns the door";
        click({1.5f, 4});
        arm(&windowTool);
        click({5, 2});
    }

    // A pillar in the top left corner and the built-in bed; a right click puts the last
    // tool away on the next tick, previews and all.
    void furnish()
    {
        arm(&pillarTool);
        click({0.3f, 0.3f});
        bed = symbols()->findSymbol(QStringLiteral("/innersymbol/single_bed.dxf"));
        ASSERT_NE(bed, nullptr) << "the built-in library beside the program has the bed";
        symbols()->setCurrentSymbol(bed);
        arm(&objectTool);
        click({1.5f, 2});
        click({1.5f, 2}, Qt::RightButton);
        tick();
        EXPECT_EQ(IViewService2D::instance()->handler(1), nullptr);
    }

    DxfSymbol* bed = nullptr;
    CreateWallViewHandler wallTool;
    CreateDoorViewHandler doorTool;
    CreateWindowHandler windowTool;
    CreatePillarViewHandler pillarTool;
    CreateObjectViewHandler objectTool;
};

TEST_F(DrawRoomTest, ARoomDrawnInTheProgramIsSavedAndReadBackWhole)
{
    drawRoom();
    ASSERT_EQ(walls().size(), 4u) << "the outline";
    EXPECT_EQ(wallTool.current(), nullptr) << "closing the room ends the chain";
    drawInnerWall();
    const std::vector<HomeWall*> drawn = walls();
    ASSERT_EQ(drawn.size(), 5u);
    HomeWall* top = drawn[0];
    HomeWall* right = drawn[1];
    HomeWall* bottom = drawn[2];
    HomeWall* left = drawn[3];
    HomeWall* inner = drawn[4];
    expectPoint(top->position1(), {0, 0}, "top start");
    expectPoint(top->position2(), {5, 0}, "top end, typed 5000 mm");
    expectPoint(right->position2(), {5, 4}, "right end");
    expectPoint(bottom->position2(), {0, 4}, "bottom end");
    EXPECT_EQ(left->position2(), top->position1()) << "the room is closed";
    expectPoint(inner->position1(), {3, 0}, "inner start on the top side");
    expectPoint(inner->position2(), {3, 4}, "inner end on the bottom side");
    for (HomeWall* wall : drawn)
        EXPECT_FLOAT_EQ(wall->thickness(), 0.1f);
    auto joins = [](HomeWall* wall, int self, HomeWall* target, int targetComponent) {
        return std::any_of(wall->links().begin(), wall->links().end(), [&](const WallLink* link) {
            return link->selfComponent == self && link->target == target && link->targetComponent == targetComponent;
        });
    };
    EXPECT_TRUE(joins(left, HomeWall::FinishEnd, top, HomeWall::StartEnd)) << "the closing corner";
    EXPECT_TRUE(joins(top, HomeWall::FinishEnd, right, HomeWall::StartEnd));
    EXPECT_TRUE(joins(inner, HomeWall::StartEnd, top, HomeWall::Body)) << "a T on the top side";
    EXPECT_TRUE(joins(inner, HomeWall::FinishEnd, bottom, HomeWall::Body)) << "a T on the bottom side";

    setOpenings();
    furnish();
    ASSERT_EQ(bottom->attachments().size(), 1u);
    EXPECT_STREQ(bottom->attachments()[0]->className(), "HomeDoor");
    ASSERT_EQ(right->attachments().size(), 1u);
    EXPECT_STREQ(right->attachments()[0]->className(), "HomeWindow");
    ASSERT_EQ(entitiesOf(TypeHomePillar).size(), 1u);
    ASSERT_EQ(entitiesOf(TypeHomeObject).size(), 1u);
    EXPECT_EQ(static_cast<HomeObject*>(entitiesOf(TypeHomeObject)[0])->symbol(), bed);

    const std::string drawnPlan = describePlan(planAt({0, 0}));
    const QString planPath = artifactPath(QStringLiteral("e2e-room.hom"));
    QString error;
    ASSERT_TRUE(HomeDocument::current()->saveToFile(planPath, &error)) << error.toStdString();

    waitForPaint();
    const QImage shot = window()->screen()->grabWindow(window()->winId()).toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(artifactPath(QStringLiteral("e2e-room.png"))));
    EXPECT_EQ(lightPixelsAcross(shot, {1, 0}, Qt::Vertical, 6), 2) << "the top wall's two faces";
    EXPECT_EQ(lightPixelsAcross(shot, {3, 2}, Qt::Horizontal, 6), 2) << "the inner wall's two faces";
    EXPECT_GE(lightPixelsAcross(shot, {1.5f, 2}, Qt::Horizontal, 40), 2) << "the bed's sides";

    HomeDocument::current()->clear();
    ASSERT_TRUE(walls().empty());
    ASSERT_TRUE(HomeDocument::current()->loadFromFile(planPath));
    EXPECT_EQ(describePlan(planAt({0, 0})), drawnPlan) << "the saved plan reads back with the same walls, joints and openings";
}

} // namespace
