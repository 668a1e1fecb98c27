/*
 * Reads the current HomeDocument. entitiesOf collects its entities of one type id, and
 * describePlan writes the walls, then pillars, objects and labels as lines of text. Each wall
 * comes with its links and openings. Points are relative to a given origin with three decimals, so
 * two plans drawn or loaded at different times compare as plain strings.
 */
#include "e2e/DrawRoomFixture.h"

#include "model/HomeDoor.h"
#include "model/HomeDocument.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeWall.h"
#include "model/HomeText.h"
#include "model/HomeWindow.h"
#include "model/PlanSymbol.h"
#include "model/WallLink.h"


#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

// Indexed by a wall component number, 0 to 2; describePlan prints "?" for any other value.
const char* const componentNames[] = {"start", "end", "body"};

} // namespace

std::vector<HomeEntityBase*> entitiesOf(int typeId)
{
    std::vector<HomeEntityBase*> found;
    HomeDocument::current()->collectEntitiesVector(found, typeId);
    return found;
}

std::string describePlan(Vec2 origin)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(3);
    // Subtracting the origin makes the text independent of where the plan sits; for example, (5.2,
    // 3.0) seen from (0.2, 3.0) prints "(5.000, 0.000)".
    auto point = [&origin](Vec2 p) {
        std::ostringstream text;
        text << std::fixed << std::setprecision(3) << "(" << p.x - origin.x << ", " << p.y - origin.y << ")";
        return text.str();
    };
    auto part = [](int component) { return component >= 0 && component <= 2 ? componentNames[component] : "?"; };
    const std::vector<HomeEntityBase*> walls = entitiesOf(TypeHomeWall);
    // The index i is the wall's number, and the lines for links refer to other walls by it.
    for (std::size_t i = 0; i < walls.size(); ++i) {
        auto* wall = static_cast<HomeWall*>(walls[i]);
        out << "wall " << i << ": " << point(wall->position1()) << " to " << point(wall->position2())
            << ", thickness " << wall->thickness() << ", direction " << wall->direction() << ", offset "
            << wall->offset() << "\n";
        // The link's target is numbered by its place in walls; a target missing from the list
        // would print walls.size().
        for (const WallLink* link : wall->links())
            out << "  its " << part(link->selfComponent) << " joins wall "
                << std::find(walls.begin(), walls.end(), link->target) - walls.begin() << " at its "
                << part(link->targetComponent) << "\n";
        // Doors add their door and opening types, and windows add their offset; any other
        // attachment prints only its class name, position and width.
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
        // An object with no symbol prints "no symbol" instead of a symbol URL.
        out << (symbol ? symbol->url().toStdString() : "no symbol") << " at " << point(object->position()) << ", rotation "
            << object->rotation() << ", scale " << object->scale().x << " by " << object->scale().y << "\n";
    }
    for (HomeEntityBase* entity : entitiesOf(TypeHomeText)) {
        auto* label = static_cast<HomeText*>(entity);
        out << "label \"" << label->text().toStdString() << "\" at " << point(label->position()) << "\n";
    }
    return out.str();
}

