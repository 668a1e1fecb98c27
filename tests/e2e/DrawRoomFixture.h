#pragma once

#include "e2e/ProgramFixture.h"

#include "app/QWallOpWidget.h"
#include "model/HomeDocument.h"
#include "model/HomeDoor.h"
#include "model/HomeWall.h"
#include "model/ServiceRegistry.h"
#include "symbols/ISymbolManager.h"
#include "view/CreateDoorViewHandler.h"
#include "view/CreateObjectViewHandler.h"
#include "view/CreatePillarViewHandler.h"
#include "view/CreateWallViewHandler.h"
#include "view/CreateWindowHandler.h"
#include "view/Home2DView.h"
#include "view/IViewService2D.h"

#include <QImage>

#include <string>
#include <vector>

class DxfSymbol;
class HomeEntityBase;

std::vector<HomeEntityBase*> entitiesOf(int typeId);
// The plan as a person would check it against the drawing: places in metres from the
// origin given, walls numbered in plan order.
std::string describePlan(Vec2 origin);

// Draws a room with the ribbon's tools: its outline, an inner wall, a door, a window, a
// pillar and the built-in bed.
class DrawRoomFixture : public ProgramFixture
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
        // Picking a symbol in the library arms the furniture tool, as the dock does.
        symbols()->setCurrentSymbol(bed);
        if (IViewService2D::instance()->handler(1) != &objectTool)
            arm(&objectTool);
        click({1.5f, 2});
        click({1.5f, 2}, Qt::RightButton);
        tick();
        EXPECT_EQ(IViewService2D::instance()->handler(1), nullptr);
    }

    DxfSymbol* bed = nullptr;
    CreateWallViewHandler& wallTool = *ribbon()->wallTool();
    CreateDoorViewHandler& doorTool = *ribbon()->doorTool();
    CreateWindowHandler& windowTool = *ribbon()->windowTool();
    CreatePillarViewHandler& pillarTool = *ribbon()->pillarTool();
    CreateObjectViewHandler& objectTool = *ribbon()->objectTool();
};

