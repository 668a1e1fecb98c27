#pragma once

// Generated plans shared by the benchmarks (header only: each .cpp is its own binary).
#include "model/HomeDocument.h"
#include "model/HomeDoor.h"
#include "model/HomeWall.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWindow.h"
#include "symbols/ISymbolManager.h"
#include "symbols/SymbolDefine.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace plangen {

// A wall added to the current document.
inline HomeWall* addWall(Vec2 p1, Vec2 p2, int direction, float thickness = 0.2f)
{
    auto* wall = new HomeWall();
    wall->setDirection(direction);
    wall->setThickness(thickness);
    wall->setPosition1(p1, true);
    wall->setPosition2(p2);
    HomeDocument::current()->addEntity(wall);
    return wall;
}

// A room of four walls joined at the corners, size by size metres from origin, with a
// door in its bottom wall and a window in its top wall.
inline void addRoom(Vec2 origin, float size, float windowOffset = 0.0f)
{
    const Vec2 c0 = origin, c1 = origin + Vec2(size, 0), c2 = origin + Vec2(size, size), c3 = origin + Vec2(0, size);
    HomeWall* top = addWall(c0, c1, HomeWall::Horizontal);
    HomeWall* right = addWall(c1, c2, HomeWall::Vertical);
    HomeWall* bottom = addWall(c2, c3, HomeWall::Horizontal);
    HomeWall* left = addWall(c3, c0, HomeWall::Vertical);
    HomeWall::linkTo(right, 0, top, 1);
    HomeWall::linkTo(bottom, 0, right, 1);
    HomeWall::linkTo(left, 0, bottom, 1);
    HomeWall::linkTo(top, 0, left, 1);
    auto* door = new HomeDoor();
    bottom->addAttachment(door);
    door->setPosition(1.0f);
    auto* window = new HomeWindow();
    top->addAttachment(window);
    window->setPosition(0.5f);
    window->setOffset(windowOffset);
}

// Rows of rooms of addRoom, size metres square and pitch metres apart; answers the
// entities added (four walls, a door and a window a room).
inline int addRoomGrid(int columns, int rows, float size, float pitch)
{
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            addRoom(Vec2(float(column) * pitch, float(row) * pitch), size);
    return columns * rows * 6;
}

// Rooms of addRoom, 3 m square, in a square grid 3.5 m apart, each with a pillar in a
// corner: 7 entities a room.
inline void addPillaredRooms(int rooms)
{
    const int columns = int(std::ceil(std::sqrt(double(rooms))));
    for (int i = 0; i < rooms; ++i) {
        const Vec2 origin(float(i % columns) * 3.5f, float(i / columns) * 3.5f);
        addRoom(origin, 3.0f);
        auto* pillar = new HomePillar();
        pillar->setPosition(origin + Vec2(0.4f, 0.4f));
        HomeDocument::current()->addEntity(pillar);
    }
}

// Horizontal walls 2 m long from x = 0 at that y, each joined end to end with the next.
inline std::vector<HomeWall*> addWallChain(int length, float y)
{
    std::vector<HomeWall*> chain;
    for (int i = 0; i < length; ++i) {
        HomeWall* wall = addWall(Vec2(float(i) * 2, y), Vec2(float(i + 1) * 2, y), HomeWall::Horizontal);
        if (!chain.empty())
            HomeWall::linkTo(wall, 0, chain.back(), 1);
        chain.push_back(wall);
    }
    return chain;
}

// Rows of square rooms of size metres sharing their walls, one joined network as the wall
// tool draws it: a wall a room side, the pieces on one line joined end to end, and at
// each grid point a vertical piece's end joined to a horizontal piece's end.
inline void addSharedWallGrid(int columns, int rows, float size)
{
    const auto at = [size](int column, int row) { return Vec2(float(column) * size, float(row) * size); };
    // horizontal[row][column] runs from grid point (column, row) to (column + 1, row).
    std::vector<std::vector<HomeWall*>> horizontal(std::size_t(rows + 1));
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            HomeWall* wall = addWall(at(column, row), at(column + 1, row), HomeWall::Horizontal);
            if (column > 0)
                HomeWall::linkTo(wall, HomeWall::StartEnd, horizontal[std::size_t(row)].back(), HomeWall::FinishEnd);
            horizontal[std::size_t(row)].push_back(wall);
        }
    }
    // The horizontal end at a grid point: the piece starting there, or on the last column the one ending there.
    const auto joinAt = [&](HomeWall* vertical, int component, int column, int row) {
        const std::vector<HomeWall*>& line = horizontal[std::size_t(row)];
        if (column < columns)
            HomeWall::linkTo(vertical, component, line[std::size_t(column)], HomeWall::StartEnd);
        else
            HomeWall::linkTo(vertical, component, line.back(), HomeWall::FinishEnd);
    };
    for (int column = 0; column <= columns; ++column) {
        HomeWall* above = nullptr;
        for (int row = 0; row < rows; ++row) {
            HomeWall* wall = addWall(at(column, row), at(column, row + 1), HomeWall::Vertical);
            if (above)
                HomeWall::linkTo(wall, HomeWall::StartEnd, above, HomeWall::FinishEnd);
            joinAt(wall, HomeWall::StartEnd, column, row);
            if (row == rows - 1)
                joinAt(wall, HomeWall::FinishEnd, column, row + 1);
            above = wall;
        }
    }
}

constexpr int furnishedRoomsPerSide = 40;
constexpr float furnishedRoomSize = 4.0f;

// The shipped library as the build copies it beside the program (build/app/innersymbol).
inline std::vector<PlanSymbol*> shippedSymbols()
{
    static ISymbolManager library(QCoreApplication::applicationDirPath() + QStringLiteral("/../app"));
    std::vector<PlanSymbol*> symbols;
    for (SymbolDefine* entry : library.symbols())
        if (entry->dxfSymbol() && !entry->dxfSymbol()->boundingBox().isEmpty())
            symbols.push_back(entry->dxfSymbol());
    if (symbols.empty()) {
        std::fprintf(stderr, "The shipped symbol library was not found beside the build's program.\n");
        std::exit(1);
    }
    return symbols;
}

// A room's contents: one piece of furniture in the middle (a second in every fourth
// room), then a pillar in one corner or a label, by turns.
inline int furnishRoom(int room, Vec2 corner, const std::vector<PlanSymbol*>& symbols)
{
    HomeDocument* document = HomeDocument::current();
    int entities = 0;
    for (int piece = 0; piece < (room % 4 == 0 ? 2 : 1); ++piece) {
        auto* object = new HomeObject(symbols[(room + piece * 7) % symbols.size()]);
        object->setPosition(corner + Vec2(1.4f + piece * 1.4f, 2.0f));
        object->setRotation(float(room % 4) * 90.0f);
        document->addEntity(object);
        ++entities;
    }
    if (room % 2 == 0) {
        auto* pillar = new HomePillar();
        pillar->setPosition(corner + Vec2(0.3f, 0.3f));
        document->addEntity(pillar);
    } else {
        auto* text = new HomeText();
        text->setText(QStringLiteral(u"卧室 %1").arg(room));
        text->setFontSize(0.3f);
        text->setPosition(corner + Vec2(0.3f, 0.3f));
        document->addEntity(text);
    }
    return entities + 1;
}

// About 10,000 entities: a grid of square rooms where every horizontal wall holds a door and
// every vertical one a window, furnished from the shipped library. Answers the entity count.
inline int buildFurnishedPlan()
{
    const std::vector<PlanSymbol*> symbols = shippedSymbols();
    int entities = 0;
    for (int row = 0; row <= furnishedRoomsPerSide; ++row) {
        for (int col = 0; col < furnishedRoomsPerSide; ++col) {
            const float x = col * furnishedRoomSize, y = row * furnishedRoomSize;
            HomeWall* h = addWall({x, y}, {x + furnishedRoomSize, y}, HomeWall::Horizontal, 0.1f);
            auto* door = new HomeDoor();
            door->setDoorType((row + col) % 4);
            door->setOpenType(col % 4);
            h->addAttachment(door);
            door->setPosition(1.0f);
            HomeWall* v = addWall({y, x}, {y, x + furnishedRoomSize}, HomeWall::Vertical, 0.1f);
            auto* window = new HomeWindow();
            window->setOffset(col % 3 == 0 ? 0.3f : 0.0f);
            v->addAttachment(window);
            window->setPosition(1.0f);
            entities += 4;
            if (row < furnishedRoomsPerSide)
                entities += furnishRoom(row * furnishedRoomsPerSide + col, Vec2(x, y), symbols);
        }
    }
    return entities;
}

} // namespace plangen
