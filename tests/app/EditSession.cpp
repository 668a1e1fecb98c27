/*
 * Drives a randomised GUI test session against the 2D plan editor and checks the plan it leaves
 * behind. SetUp shows the view at a fixed 70 scene units per metre and takes the ribbon's tools,
 * and generatePlan builds four joined rooms with openings, furniture, pillars and labels.
 * randomOperation then picks a weighted action that arms tools and sends synthetic mouse and key
 * events to the view. Deferred work is flushed with two queue ticks after each action. The fault
 * methods return a readable message or an empty string: jointFault checks wall link records,
 * drawnWallFault compares drawn walls with freshly built items, and normalisedXml gives a text
 * that ignores WallLink record order.
 */
#include "EditSession.h"

#include "app/QPropertiesPanel.h"
#include "app/QWallOpWidget.h"
#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWindow.h"
#include "model/ServiceRegistry.h"
#include "model/WallLink.h"
#include "model/XmlEntityElement.h"
#include "support/ProcessRibbon.h"
#include "symbols/DxfSymbol.h"
#include "symbols/ISymbolManager.h"
#include "symbols/SymbolDefine.h"
#include "view/CreateDoorViewHandler.h"
#include "view/CreateObjectViewHandler.h"
#include "view/CreatePillarViewHandler.h"
#include "view/CreateWallViewHandler.h"
#include "view/CreateWindowHandler.h"
#include "view/Home2DView.h"
#include "view/QHomeScene2D.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"
#include "view/QGraphicsPixmapButton.h"
#include "view/ResizeObjectHandler.h"
#include "view/RotateObjectHandler.h"
#include "view/SelectAndModifyHandler.h"
#include "view/QWallGraphicsItem.h"
#include "view/QBaseHomeGraphicsItem.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// The plan view shows 16 by 12 m; the generated rooms fill its left part.
constexpr float planWidth = 16.0f;
constexpr float planHeight = 12.0f;

// Symbol paths looked up through findSymbol when generatePlan furnishes a room; one path is picked
// per object.
const char* const furniture[] = {
    "/innersymbol/sofa.dxf",         "/innersymbol/single_bed.dxf", "/innersymbol/desk.dxf",
    "/innersymbol/dining_table.dxf", "/innersymbol/wardrobe.dxf",   "/innersymbol/armchair.dxf",
};

// Shown by its own flag, whatever its wall item's visibility.
bool shown(const QGraphicsItem* part)
{
    // Asking relative to the parent ignores the wall item's own visibility, so a hidden wall in
    // the view and a fresh wall in a scratch scene are compared only on the parts' own flags.
    return part->isVisibleTo(part->parentItem());
}

bool sameLine(const QGraphicsLineItem* drawn, const QGraphicsLineItem* fresh)
{
    // Endpoints must match within 0.01 scene units and in the same order, so the same segment
    // drawn reversed counts as different.
    const auto near = [](QPointF p, QPointF q) { return QLineF(p, q).length() < 0.01; };
    return near(drawn->line().p1(), fresh->line().p1()) && near(drawn->line().p2(), fresh->line().p2())
        && shown(drawn) == shown(fresh);
}

// Names the first part an item draws otherwise than a fresh one, in the wall's frame.
std::string wallItemDifference(const QWallGraphicsItem* drawn, const QWallGraphicsItem* fresh)
{
    // Pointer-to-member getters let all four line parts go through the same comparison; the table
    // order decides which difference is reported when several parts differ.
    const std::pair<const char*, QGraphicsLineItem* (QWallGraphicsItem::*)() const> lines[] = {
        {"face A", &QWallGraphicsItem::faceA},
        {"face B", &QWallGraphicsItem::faceB},
        {"start end", &QWallGraphicsItem::cap0},
        {"finish end", &QWallGraphicsItem::cap1},
    };
    // Formats a part for the message, for example "(0,0)-(70,0) hidden" for a hidden line from the
    // origin to 70 units along x.
    const auto text = [](const QGraphicsLineItem* part) {
        const QLineF line = part->line();
        return QStringLiteral("(%1,%2)-(%3,%4)%5")
            .arg(line.x1()).arg(line.y1()).arg(line.x2()).arg(line.y2())
            .arg(shown(part) ? "" : " hidden")
            .toStdString();
    };
    for (const auto& [name, line] : lines)
        if (!sameLine((drawn->*line)(), (fresh->*line)()))
            return std::string(name) + " " + text((drawn->*line)()) + " where it should be " + text((fresh->*line)());
    // The body rectangle is compared exactly, unlike the lines, which have a tolerance.
    if (drawn->body()->rect() != fresh->body()->rect() || shown(drawn->body()) != shown(fresh->body()))
        return "body";
    // Position must match within 0.01 units and rotation within 0.01 degrees; an empty result
    // means the two items draw alike.
    if (QLineF(drawn->pos(), fresh->pos()).length() > 0.01 || std::abs(drawn->rotation() - fresh->rotation()) > 0.01)
        return "place";
    return std::string();
}

// How far a joined end stands off its joint: off the end it is joined to, or off the
// line of the wall it stands on.
float offJoint(const HomeWall* wall, const WallLink* link)
{
    // Only called for records whose own side is an end; body-side records are skipped by
    // jointFault.
    const Vec2 end = wall->endPointAt(link->selfComponent);
    const HomeWall* other = link->target;
    // Joined to another end: the distance between the two end points.
    if (link->targetComponent != HomeWall::Body)
        return (end - other->endPointAt(link->targetComponent)).length();
    // Axis-aligned walls use a single coordinate; for example, an end at (3, 2.05) on a horizontal
    // wall at y = 2 stands 0.05 m off.
    if (other->isHorizontal())
        return std::abs(end.y - other->position1().y);
    if (other->isVertical())
        return std::abs(end.x - other->position1().x);
    // Aslant walls use the distance to the foot point on the centre line.
    return (end - other->centerLine().footPoint(end)).length();
}

// Serialises a rapidxml tree to one string with attributes in document order and text nodes as
// their bare values. WallLink children are sorted and moved after the other children, so two plans
// that differ only in the order of link records give the same text.
void appendNormalised(const XmlNode* node, std::string& out)
{
    if (node->type() != rapidxml::node_element) {
        out.append(node->value(), node->value_size());
        return;
    }
    out += '<';
    out.append(node->name(), node->name_size());
    for (const auto* a = node->first_attribute(); a; a = a->next_attribute()) {
        out += ' ';
        out.append(a->name(), a->name_size());
        out += "=\"";
        out.append(a->value(), a->value_size());
        out += '"';
    }
    out += '>';
    std::vector<std::string> links;
    for (const XmlNode* child = node->first_node(); child; child = child->next_sibling()) {
        std::string text;
        // Each child is serialised on its own first so that link records can be held back and
        // sorted as whole strings.
        appendNormalised(child, text);
        if (XmlEntityElement::hasName(child, "WallLink"))
            links.push_back(std::move(text));
        else
            out += text;
    }
    std::sort(links.begin(), links.end());
    for (const std::string& link : links)
        out += link;
    out += "</";
    out.append(node->name(), node->name_size());
    out += '>';
}

} // namespace

EditSession::EditSession() = default;
EditSession::~EditSession() = default;

// Order matters: the fixture is set up before any service is looked up, and the view is registered
// with the view service before it is sized and shown.
void EditSession::SetUp()
{
    EditorFixture::SetUp();
    m_queue = std::make_unique<TestDeferredQueue>();
    m_symbols = findService<ISymbolManager>("ISymbolManager");
    // A failing ASSERT returns from SetUp at once, so nothing after it runs when the symbol
    // service is missing.
    ASSERT_NE(m_symbols, nullptr);
    m_editor = IObjectEditor::instance();
    m_editor->setTypeFilter(65535);
    m_ribbon = ProcessRibbon::ribbon();
    m_view = ProcessRibbon::view();
    viewService()->setView(m_view);
    // A fixed scene rectangle keeps the pixel mapping still while items come and go.
    m_view->setSceneRect(0, 0, planWidth * 70, planHeight * 70);
    m_view->setZoomPercent(100);
    // The widget is 40 pixels larger than the scene each way, 1160 by 880, so the whole plan fits
    // at 100 percent.
    m_view->resize(int(planWidth * 70) + 40, int(planHeight * 70) + 40);
    m_view->show();
    // Synthetic mouse events only reach a window that is exposed, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view));
    m_panel = std::make_unique<QPropertiesPanel>();

    m_selectTool = m_ribbon->selectionTool();
    m_wallTool = m_ribbon->wallTool();
    m_doorTool = m_ribbon->doorTool();
    m_windowTool = m_ribbon->windowTool();
    m_objectTool = m_ribbon->objectTool();
    m_pillarTool = m_ribbon->pillarTool();
    // Slot 1 of the view service holds the active tool; every operation arms its tool there.
    arm(m_selectTool);
}

void EditSession::TearDown()
{
    // The selection and hover go first, before the handlers and the entities they refer to are
    // cleared.
    m_editor->selectEntity(nullptr, 0);
    m_editor->hideHover();
    // First: the ribbon hands an armed furniture tool over to selecting when the symbol goes.
    m_symbols->setCurrentSymbol(nullptr);
    viewService()->clearHandlers();
    // Two ticks run deferred work, including work queued by the first tick; handlers are then
    // cleared again because that work may arm one.
    m_queue->runTick();
    m_queue->runTick();
    viewService()->clearHandlers();
    // The command history is cleared before the document, and the panel and queue are released
    // before the fixture tears down.
    commands()->clear();
    document()->clear();
    m_panel.reset();
    m_queue.reset();
    EditorFixture::TearDown();
}

void EditSession::generatePlan()
{
    // Four rooms in a 2 by 2 grid with origins 5 m apart at 1 and 6 m. The largest room in the far
    // cell spans x 6 to 10.5 and y 6 to 9.5, inside the 16 by 12 plan.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const Vec2 origin(1.0f + 5.0f * float(column), 1.0f + 5.0f * float(row));
            const Vec2 size(uniformReal(3.0f, 4.5f), uniformReal(2.5f, 3.5f));
            // Corners run origin, +x, +x+y, +y, so sides 0 and 2 are horizontal and sides 1 and 3
            // vertical, each from its corner to the next.
            const Vec2 corners[4] = {origin, origin + Vec2(size.x, 0), origin + size, origin + Vec2(0, size.y)};
            HomeWall* room[4];
            for (int side = 0; side < 4; ++side)
                room[side] = addWall(corners[side], corners[(side + 1) % 4],
                                     side % 2 == 0 ? HomeWall::Horizontal : HomeWall::Vertical,
                                     chance(0.5) ? 0.2f : 0.1f);
            std::vector<Joint> joints;
            for (int side = 0; side < 4; ++side)
                joints.push_back({{room[(side + 1) % 4], HomeWall::StartEnd}, {room[side], HomeWall::FinishEnd}});
            if (chance(0.4)) {
                // At corner k the wall before it ends and the wall after it starts.
                const int corner = uniform(0, 3);
                // This call's default case needs the joint recorded just above with room[corner]'s
                // start and room[corner+3] as the other wall.
                addWallOfNoLengthBetween({room[(corner + 3) % 4], HomeWall::FinishEnd}, {room[corner], HomeWall::StartEnd},
                                         joints);
            }
            if (chance(0.6)) {
                // The tee stands 60 percent along the first side and runs half the room's height
                // inward from the body of room[0].
                const Vec2 foot = origin + Vec2(size.x * 0.6f, 0);
                HomeWall* tee = addWall(foot, foot + Vec2(0, size.y * 0.5f), HomeWall::Vertical);
                joints.push_back({{tee, HomeWall::StartEnd}, {room[0], HomeWall::Body}});
                if (chance(0.4))
                    addWallOfNoLengthBetween({room[0], HomeWall::Body}, {tee, HomeWall::StartEnd}, joints);
            }
            // Links are made only after all joints are gathered, so the order chosen by addJoints
            // is the order the link records get.
            for (const Joint& joint : joints)
                HomeWall::linkTo(joint.one.wall, joint.one.component, joint.other.wall, joint.other.component);
            addDoor(room[2], size.x * 0.5f, 0.8f);
            addWindow(room[0], size.x * 0.25f, 1.0f);
            if (chance(0.5))
                addWindow(room[1], size.y * 0.5f, 1.2f);
            for (int n = uniform(1, 2); n > 0; --n) {
                // The furniture list is copied into a vector for pick on each pass.
                auto* object = new HomeObject(m_symbols->findSymbol(QString::fromLatin1(pick(
                    std::vector<const char*>(std::begin(furniture), std::end(furniture))))));
                // Furniture is kept at least 1 m in from the origin side and the size-based
                // extent, and turned by a multiple of 90 degrees.
                object->setPosition(origin + Vec2(uniformReal(1.0f, size.x - 1.0f), uniformReal(1.0f, size.y - 1.0f)));
                object->setRotation(float(90 * uniform(0, 3)));
                document()->addEntity(object);
            }
            auto* pillar = new HomePillar();
            pillar->setSize(Vec2(0.4f, 0.4f));
            pillar->setPosition(origin + Vec2(0.3f, 0.3f));
            document()->addEntity(pillar);
            // Each room gets a label numbered 1 to 4 from row * 2 + column + 1, at the room's
            // centre.
            addText(QStringLiteral("房间%1").arg(row * 2 + column + 1), origin + size * 0.5f);
        }
}

HomeWall* EditSession::addWallOfNoLength(Vec2 at)
{
    static const int directions[] = {HomeWall::Horizontal, HomeWall::Vertical, HomeWall::FreeAngle};
    // Both ends are the same point; the direction flag and thickness are random.
    return addWall(at, at, directions[uniform(0, 2)], chance(0.5) ? 0.2f : 0.1f);
}

// The joints go in before or after the others: the joint searches meet them in the
// order of the records.
void EditSession::addJoints(std::vector<Joint>& joints, const std::vector<Joint>& added)
{
    // The added joints keep their own order; only their place among the earlier ones varies.
    joints.insert(chance(0.5) ? joints.begin() : joints.end(), added.begin(), added.end());
}

void EditSession::addWallOfNoLengthBetween(Place first, Place second, std::vector<Joint>& joints)
{
    // The point wall sits at the end point of the second place, so that place must be an end, as
    // it is at both calls in generatePlan.
    HomeWall* point = addWallOfNoLength(second.wall->endPointAt(second.component));
    // one and other are always opposite ends of the point wall.
    const int one = chance(0.5) ? HomeWall::StartEnd : HomeWall::FinishEnd;
    const int other = one == HomeWall::StartEnd ? HomeWall::FinishEnd : HomeWall::StartEnd;
    const Place either = chance(0.5) ? first : second;
    switch (uniform(0, 3)) {
    case 0: // an end on each wall
        addJoints(joints, {{{point, one}, first}, {{point, other}, second}});
        break;
    case 1: // both ends on one wall
        addJoints(joints, {{{point, HomeWall::StartEnd}, either}, {{point, HomeWall::FinishEnd}, either}});
        break;
    case 2: // one end on one wall, the other free
        addJoints(joints, {{{point, one}, either}});
        break;
    // Precondition: a joint from second to first's wall must already be recorded; only the first
    // match is removed and replaced by two joints through the point wall.
    default: // in the chain from the first wall to the second, which meet only through it
        joints.erase(std::find_if(joints.begin(), joints.end(), [&](const Joint& joint) {
            return joint.one.wall == second.wall && joint.one.component == second.component
                && joint.other.wall == first.wall;
        }));
        addJoints(joints, {{{point, HomeWall::StartEnd}, first}, {{point, HomeWall::FinishEnd}, second}});
        break;
    }
}

std::string EditSession::jointFault()
{
    // Checks every link record of every wall and returns the first fault found, or an empty string
    // when all records hold.
    for (HomeEntityBase* entity : entitiesOf(TypeHomeWall)) {
        auto* wall = static_cast<HomeWall*>(entity);
        for (const WallLink* link : wall->links()) {
            HomeWall* other = link->target;
            const auto same = [&](const WallLink* l) {
                return l->target == other && l->selfComponent == link->selfComponent
                    && l->targetComponent == link->targetComponent;
            };
            const auto twin = [&](const WallLink* l) {
                return l->target == wall && l->selfComponent == link->targetComponent
                    && l->targetComponent == link->selfComponent;
            };
            const std::string record = "record " + std::to_string(link->selfComponent) + "->"
                + std::to_string(link->targetComponent) + " of wall " + std::to_string(wall->saveId());
            if (!other || !other->isActive())
                return record + " names a wall no longer in the plan";
            // Counts must match, so a record that appears twice needs two mirrored twins on the
            // other wall.
            if (std::count_if(wall->links().begin(), wall->links().end(), same)
                != std::count_if(other->links().begin(), other->links().end(), twin))
                return record + " has no single twin on its wall";
            // Ends must sit within 0.1 mm of their joint; body-side records have no single point
            // to test.
            if (link->selfComponent != HomeWall::Body && offJoint(wall, link) > 1e-4f)
                return record + " holds its end " + std::to_string(offJoint(wall, link)) + " m off the joint";
        }
    }
    return std::string();
}

std::string EditSession::drawnWallFault()
{
    // Two ticks let deferred redraws finish before the items are read.
    m_queue->runTick();
    m_queue->runTick();
    for (QGraphicsItem* item : m_view->scene()->items()) {
        auto* drawn = dynamic_cast<QWallGraphicsItem*>(item);
        // Items of entities no longer active are skipped.
        if (!drawn || !drawn->entity()->isActive())
            continue;
        auto* wall = static_cast<HomeWall*>(drawn->entity());
        const std::string name = "wall " + std::to_string(wall->saveId());
        const Vec2 run = wall->position2() - wall->position1();
        // A wall flagged horizontal or vertical may not stray more than 1e-4 m across its axis.
        if ((wall->isHorizontal() && std::abs(run.y) > 1e-4f) || (wall->isVertical() && std::abs(run.x) > 1e-4f))
            return name + " is flagged " + (wall->isHorizontal() ? "horizontal" : "vertical") + " but runs aslant";
        // The fresh item is built in a local scene so it never appears in the view; it is what the
        // wall should draw.
        QGraphicsScene scratch;
        const std::string difference = wallItemDifference(drawn, new QWallGraphicsItem(&scratch, wall));
        if (!difference.empty())
            return name + " draws its " + difference;
    }
    return std::string();
}

std::string EditSession::newWithImportedSymbolFault()
{
    // An embedded fixture symbol is made current and the cursor moved over the plan before the
    // session is reset the way a new plan is.
    SymbolDefine* imported = m_symbols->addEmbedded(QStringLiteral(KAVUDOR_SOURCE_DIR "/tests/symbols/fixtures/blocks_and_entities.dxf"));
    if (!imported)
        return "the fixture symbol did not import";
    m_symbols->setCurrentSymbol(imported->dxfSymbol());
    mouse(QEvent::MouseMove, pixelOf(planPoint()), Qt::NoButton);
    m_queue->runTick();
    // New, in the program's order: the selection goes before the entities it points at.
    m_editor->selectEntity(nullptr, 0);
    viewService()->clearHandlers();
    document()->clear();
    m_symbols->loadEmbeddedSymbols(nullptr);
    commands()->clear();
    m_queue->runTick();
    m_queue->runTick();
    mouse(QEvent::MouseMove, pixelOf(planPoint()), Qt::NoButton);
    // The tool check overwrites the button message, and the scene check only fills an empty one,
    // so the tool message wins when both faults occur.
    std::string fault;
    if (m_ribbon->form()._btnAddObj->isChecked())
        fault = "the furniture button is down";
    IView2DEventHandler* armed = viewService()->handler(1);
    if (armed && !dynamic_cast<SelectAndModifyHandler*>(armed))
        fault = "a tool other than the select tool is armed";
    // Any visible home item left in the scene after the reset counts as a fault.
    for (QGraphicsItem* item : m_view->scene()->items())
        if (fault.empty() && dynamic_cast<QBaseHomeGraphicsItem*>(item) && item->isVisible())
            fault = "the new plan shows an item";
    // The session is put back to the select tool so later operations start from a known state.
    viewService()->clearHandlers();
    m_queue->runTick();
    arm(m_selectTool);
    return fault;
}

std::string EditSession::normalisedXml()
{
    // The XML document outlives the walk, since rapidxml names and values point into its memory
    // while appendNormalised copies them.
    XmlDocument xml;
    std::string text;
    appendNormalised(document()->toXml(&xml), text);
    return text;
}

std::vector<HomeEntityBase*> EditSession::entitiesOf(int typeId)
{
    std::vector<HomeEntityBase*> found;
    document()->collectEntitiesVector(found, typeId);
    return found;
}

std::vector<HomeEntityBase*> EditSession::openings()
{
    std::vector<HomeEntityBase*> found;
    // Attachments are gathered through each wall's attachments; inactive and transient ones are
    // left out.
    for (HomeEntityBase* wall : entitiesOf(TypeHomeWall))
        for (WallAttachment* attachment : static_cast<HomeWall*>(wall)->attachments())
            if (attachment->isActive() && !attachment->isTransient())
                found.push_back(attachment);
    return found;
}

HomeEntityBase* EditSession::anyEntity()
{
    // Openings are added to the pool; the result is null only when the pool is empty.
    std::vector<HomeEntityBase*> all = entitiesOf(0);
    const std::vector<HomeEntityBase*> held = openings();
    all.insert(all.end(), held.begin(), held.end());
    return all.empty() ? nullptr : pick(all);
}

Vec2 EditSession::planPoint()
{
    // A point at least 0.3 m inside each edge of the plan.
    return Vec2(uniformReal(0.3f, planWidth - 0.3f), uniformReal(0.3f, planHeight - 0.3f));
}

Vec2 EditSession::pointOnAWall(bool end)
{
    const std::vector<HomeEntityBase*> walls = entitiesOf(TypeHomeWall);
    // With no walls the point falls back to a random plan point.
    if (walls.empty())
        return planPoint();
    auto* wall = static_cast<HomeWall*>(pick(walls));
    if (end)
        return wall->endPoint(chance(0.5));
    // Interior points lie 20 to 80 percent of the way from the first end to the second.
    const float t = uniformReal(0.2f, 0.8f);
    return wall->position1() + (wall->position2() - wall->position1()) * t;
}

Qt::KeyboardModifiers EditSession::randomModifiers(double shift, double ctrl)
{
    Qt::KeyboardModifiers modifiers;
    if (chance(shift))
        modifiers |= Qt::ShiftModifier;
    if (chance(ctrl))
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

QPointF EditSession::pixelOf(Vec2 metres) const
{
    // Metres are scaled by 70 to scene units, then mapped to viewport pixels; (1, 1) m becomes
    // scene (70, 70).
    const Vec2 pixel = m_view->mapFromScene(metres * 70.0f);
    return QPointF(pixel.x, pixel.y);
}

QPointF EditSession::pixelOfItem(const QGraphicsItem* item) const
{
    // Uses the centre of the item's bounding rectangle, taken to scene and then to viewport
    // coordinates.
    const QPointF centre = item->mapToScene(item->boundingRect().center());
    const Vec2 pixel = m_view->mapFromScene(Vec2(centre));
    return QPointF(pixel.x, pixel.y);
}

Vec2 EditSession::centreOf(HomeEntityBase* entity)
{
    // A wall's centre is the midpoint of its two ends.
    if (entity->typeId() == TypeHomeWall) {
        const auto* wall = static_cast<HomeWall*>(entity);
        return (wall->position1() + wall->position2()) * 0.5f;
    }
    Vec2 sum;
    for (Vec2 corner : entity->outline().corners())
        sum += corner;
    // The 0.25 averages four corners, so the outline is taken to have exactly four.
    return sum * 0.25f;
}

void EditSession::mouse(QEvent::Type type, QPointF pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    auto event = mouseEvent(type, pixel, button, modifiers);
    // Mouse events go to the viewport widget, not to the view itself.
    send(m_view->viewport(), event.get());
}

void EditSession::click(QPointF pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The move comes first so the handler sees the cursor at the pixel before the press.
    mouse(QEvent::MouseMove, pixel, Qt::NoButton, modifiers);
    mouse(QEvent::MouseButtonPress, pixel, button, modifiers);
    mouse(QEvent::MouseButtonRelease, pixel, button, modifiers);
}

// Presses at from, moves in 1 to 3 equal steps and releases at from plus the offset; an offset of
// (1, 0) m with 2 steps moves to +35 and +70 units.
void EditSession::dragFrom(QPointF from, Vec2 offsetMetres, Qt::KeyboardModifiers modifiers)
{
    mouse(QEvent::MouseMove, from, Qt::NoButton, modifiers);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    const int steps = uniform(1, 3);
    const QPointF offset(offsetMetres.x * 70.0f, offsetMetres.y * 70.0f);
    for (int step = 1; step <= steps; ++step)
        mouse(QEvent::MouseMove, from + offset * (double(step) / steps), Qt::LeftButton, modifiers);
    mouse(QEvent::MouseButtonRelease, from + offset, Qt::LeftButton, modifiers);
}

void EditSession::key(int key, Qt::KeyboardModifiers modifiers)
{
    // Key events go to the view, unlike mouse events, which go to its viewport.
    auto event = keyEvent(QEvent::KeyPress, key, modifiers);
    send(m_view, event.get());
}

void EditSession::arm(IView2DEventHandler* tool)
{
    viewService()->setHandler(tool, 1);
}

void EditSession::endCreationTool()
{
    // A right click ends the creation tool; the ticks let any handover run before the slot is
    // checked.
    click(pixelOf(planPoint()), Qt::RightButton);
    m_queue->runTick();
    m_queue->runTick();
    // The select tool is armed only when the tool did not hand back itself.
    if (viewService()->handler(1) != m_selectTool)
        arm(m_selectTool);
}

bool EditSession::selectByClick(HomeEntityBase* entity)
{
    click(pixelOf(centreOf(entity)));
    // True only when the click leaves exactly this entity selected; callers give up otherwise.
    return m_editor->selection().size() == 1 && m_editor->isSelected(entity);
}

void EditSession::drawWalls()
{
    arm(m_wallTool);
    // The first point starts on a wall 40 percent of the time, either at an end or inside it.
    Vec2 at = chance(0.4) ? pointOnAWall(chance(0.5)) : planPoint();
    click(pixelOf(at));
    for (int n = uniform(1, 3); n > 0; --n) {
        if (chance(0.1)) {
            // A length of 0 typed and entered.
            key(Qt::Key_0);
            key(Qt::Key_Return);
        }
        if (chance(0.15)) {
            // A click a few pixels beside the last, which may snap back onto a wall there.
            at += Vec2(float(uniform(-12, 12)), float(uniform(-12, 12))) / 70.0f;
        } else if (chance(0.3)) {
            at = pointOnAWall(chance(0.6));
        } else {
            const float length = uniformReal(-4.0f, 4.0f);
            // A step of up to 4 m along one axis with up to 0.2 m of drift on the other, so
            // snapping to horizontal or vertical is exercised.
            at += chance(0.5) ? Vec2(length, uniformReal(-0.2f, 0.2f)) : Vec2(uniformReal(-0.2f, 0.2f), length);
        }
        // Control is held on 15 percent of the clicks and shift never.
        const Qt::KeyboardModifiers modifiers = randomModifiers(0.0, 0.15);
        click(pixelOf(at), Qt::LeftButton, modifiers);
        // The loop ends early once the tool has no wall in progress.
        if (!m_wallTool->current())
            break;
    }
    endCreationTool();
}

void EditSession::placeOpening(IView2DEventHandler* tool)
{
    arm(tool);
    click(pixelOf(pointOnAWall(false)));
    endCreationTool();
}

void EditSession::placeObject()
{
    const std::vector<SymbolDefine*>& library = m_symbols->symbols();
    // With no symbols in the library nothing is placed.
    if (library.empty())
        return;
    m_symbols->setCurrentSymbol(pick(library)->dxfSymbol());
    arm(m_objectTool);
    const QPointF at = pixelOf(planPoint());
    // The cursor moves over the spot before the optional space key and the click.
    mouse(QEvent::MouseMove, at, Qt::NoButton);
    if (chance(0.3))
        key(Qt::Key_Space);
    click(at, Qt::LeftButton, randomModifiers(0.0, 0.2));
    endCreationTool();
    // The current symbol is cleared only after the tool has ended.
    m_symbols->setCurrentSymbol(nullptr);
}

void EditSession::placePillar()
{
    arm(m_pillarTool);
    click(pixelOf(planPoint()));
    endCreationTool();
}

void EditSession::dragEntity()
{
    HomeEntityBase* entity = anyEntity();
    if (!entity)
        return;
    // Drags from the entity's centre by up to 1.5 m per axis, with shift 25 percent and control 20
    // percent of the time.
    dragFrom(pixelOf(centreOf(entity)), Vec2(uniformReal(-1.5f, 1.5f), uniformReal(-1.5f, 1.5f)),
             randomModifiers(0.25, 0.2));
}

void EditSession::rubberBand()
{
    const Vec2 from = planPoint();
    // The start point may fall on an entity as well as on empty plan.
    dragFrom(pixelOf(from), Vec2(uniformReal(-5.0f, 5.0f), uniformReal(-4.0f, 4.0f)), randomModifiers(0.0, 0.2));
}

void EditSession::nudge()
{
    // Arrow keys act on whatever is selected, which may be nothing.
    static const int arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    for (int n = uniform(1, 3); n > 0; --n)
        key(arrows[uniform(0, 3)]);
}

void EditSession::dragWall()
{
    const std::vector<HomeEntityBase*> walls = entitiesOf(TypeHomeWall);
    if (walls.empty())
        return;
    auto* wall = static_cast<HomeWall*>(pick(walls));
    // The wall is selected first so the drag acts on its selection.
    if (!selectByClick(wall))
        return;
    Vec2 grab = (wall->position1() + wall->position2()) * 0.5f;
    if (chance(0.6)) {
        const bool first = chance(0.5);
        const Vec2 end = wall->endPoint(first);
        const Vec2 inward = wall->endPoint(!first) - end;
        const float length = std::sqrt(inward.x * inward.x + inward.y * inward.y);
        // The grab lies up to 0.08 m in from the chosen end; with a 4 m wall and a draw of 0.05,
        // it is 0.05 m in. A wall of no length is grabbed at its end.
        grab = length > 0.0f ? end + inward * (uniformReal(0.0f, 0.08f) / length) : end;
        // Onto the other end, as far as the wall lets it go.
        if (chance(0.2)) {
            // The offset is the wall's whole run, so the drag ends on the other end.
            dragFrom(pixelOf(grab), wall->endPoint(!first) - end, Qt::NoModifier);
            return;
        }
    }
    dragFrom(pixelOf(grab), Vec2(uniformReal(-1.5f, 1.5f), uniformReal(-1.5f, 1.5f)), Qt::NoModifier);
}

void EditSession::resize()
{
    // Openings, furniture and pillars are the candidates; nothing happens when none exist or the
    // click does not select one alone.
    std::vector<HomeEntityBase*> resizable = openings();
    for (int type : {TypeHomeObject, TypeHomePillar})
        for (HomeEntityBase* entity : entitiesOf(type))
            resizable.push_back(entity);
    if (resizable.empty() || !selectByClick(pick(resizable)))
        return;
    const ResizeObjectHandler* resizer = m_selectTool->resizeTool();
    std::vector<int> shown;
    // Only handles that exist and are visible are candidates.
    for (int index = 0; index < ResizeObjectHandler::handleCount; ++index)
        if (resizer->handle(index) && resizer->handle(index)->isVisible())
            shown.push_back(index);
    if (shown.empty())
        return;
    dragFrom(pixelOfItem(resizer->handle(pick(shown))), Vec2(uniformReal(-1.0f, 1.0f), uniformReal(-1.0f, 1.0f)),
             Qt::NoModifier);
}

void EditSession::rotate()
{
    std::vector<HomeEntityBase*> rotatable = entitiesOf(TypeHomeObject);
    for (HomeEntityBase* text : entitiesOf(TypeHomeText))
        rotatable.push_back(text);
    // Furniture and text labels are the rotatable candidates.
    if (rotatable.empty() || !selectByClick(pick(rotatable)))
        return;
    QGraphicsPixmapButton* button = m_selectTool->rotateTool()->rotateButton();
    // Without a visible rotate button the operation stops.
    if (!button || !button->isVisible())
        return;
    dragFrom(pixelOfItem(button), Vec2(uniformReal(-2.0f, 2.0f), uniformReal(-2.0f, 2.0f)), randomModifiers(0.3, 0.0));
}

void EditSession::deleteSelection()
{
    // Clicks with n above 1 hold control; the last click, at n = 1, holds none. Deletion runs on
    // whatever is selected afterward.
    for (int n = uniform(1, 3); n > 0; --n)
        if (HomeEntityBase* entity = anyEntity())
            click(pixelOf(centreOf(entity)), Qt::LeftButton, n > 1 ? Qt::ControlModifier : Qt::NoModifier);
    m_editor->deleteSelection();
}

void EditSession::editProperty()
{
    HomeEntityBase* entity = anyEntity();
    if (!entity || !selectByClick(entity) || !m_panel->shownWidget())
        return;
    QWidget* form = m_panel->shownWidget();
    // Moves the fixture's clock 3 ahead before the edit.
    m_clock += 3;
    at(m_clock);
    const QList<QCheckBox*> boxes = form->findChildren<QCheckBox*>();
    // A fifth of the time one check box is clicked 4 pixels in from its left edge, at mid height,
    // if it is enabled.
    if (!boxes.isEmpty() && chance(0.2)) {
        QCheckBox* box = boxes[uniform(0, int(boxes.size()) - 1)];
        if (box->isEnabled())
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        return;
    }
    std::vector<QDoubleSpinBox*> fields;
    for (QDoubleSpinBox* field : form->findChildren<QDoubleSpinBox*>())
        if (field->isEnabled() && !field->isReadOnly())
            fields.push_back(field);
    if (fields.empty())
        return;
    QDoubleSpinBox* field = pick(fields);
    // Scales the value by 0.5 to 1.5 and shifts it by up to 300; for 1000, a factor of 1.2 and a
    // shift of -100 give 1100, then clamped to the field's range and rounded.
    const double wanted = field->value() * uniformReal(0.5f, 1.5f) + uniformReal(-300.0f, 300.0f);
    const double value = std::clamp(wanted, field->minimum(), field->maximum());
    typeInto(field, QString::number(std::lround(value)));
    field->clearFocus();
}

// Thickness and offset move the faces of every wall joined to this one.
void EditSession::editJoinedWall()
{
    std::vector<HomeEntityBase*> joined;
    for (HomeEntityBase* wall : entitiesOf(TypeHomeWall))
        if (!static_cast<HomeWall*>(wall)->links().empty())
            joined.push_back(wall);
    if (joined.empty() || !selectByClick(pick(joined)) || !m_panel->shownWidget())
        return;
    const bool thickness = chance(0.6);
    auto* field = m_panel->shownWidget()->findChild<QDoubleSpinBox*>(thickness ? "_spThickness" : "_spOffset");
    if (!field || !field->isEnabled() || field->isReadOnly())
        return;
    m_clock += 3;
    at(m_clock);
    // Thickness is drawn from 50 to 400 and offset from -150 to 150, both in steps of 10, then
    // clamped to the field's range.
    const double wanted = thickness ? uniform(5, 40) * 10 : uniform(-15, 15) * 10;
    typeInto(field, QString::number(std::clamp(wanted, field->minimum(), field->maximum())));
    field->clearFocus();
}

// Arrows held on a door or window run it along its wall and against the wall's ends.
void EditSession::nudgeOpening()
{
    const std::vector<HomeEntityBase*> held = openings();
    if (held.empty() || !selectByClick(pick(held)))
        return;
    static const int arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    for (int turn = uniform(1, 2); turn > 0; --turn) {
        const int arrow = arrows[uniform(0, 3)];
        const Qt::KeyboardModifiers modifiers = randomModifiers(0.3, 0.0);
        // Each turn presses one arrow 1 to 4 times, or 10 to 25 times 30 percent of the time, so
        // long runs reach the wall's ends.
        for (int n = chance(0.3) ? uniform(10, 25) : uniform(1, 4); n > 0; --n)
            key(arrow, modifiers);
    }
}

Vec2 EditSession::chainStep(Vec2 at)
{
    const float length = uniformReal(-3.0f, 3.0f);
    // A step of up to 3 m along one axis with up to 0.1 m of drift on the other.
    return at + (chance(0.5) ? Vec2(length, uniformReal(-0.1f, 0.1f)) : Vec2(uniformReal(-0.1f, 0.1f), length));
}

// Undo and redo while the wall tool draws a chain, then the chain goes on: at once,
// without moving the cursor, or from somewhere else.
void EditSession::undoRedoInAChain()
{
    // Commands done before the chain started are never undone.
    const std::size_t doneAtStart = commands()->doneCommands().size();
    arm(m_wallTool);
    Vec2 at = planPoint();
    click(pixelOf(at));
    std::size_t undone = 0;
    for (int n = uniform(2, 5); n > 0 && m_wallTool->current(); --n) {
        if (chance(0.5)) {
            // Redo is tried only while undos of this stretch remain to be redone.
            if (undone > 0 && chance(0.4)) {
                commands()->redo();
                --undone;
            } else if (commands()->doneCommands().size() > doneAtStart) {
                commands()->undo();
                ++undone;
            }
            // A tick after the undo or redo lets deferred work run before the chain goes on.
            m_queue->runTick();
            if (chance(0.5)) {
                const QPointF still = pixelOf(at);
                // Press and release at the last point without a move continue the chain from where
                // the cursor already is.
                mouse(QEvent::MouseButtonPress, still, Qt::LeftButton);
                mouse(QEvent::MouseButtonRelease, still, Qt::LeftButton);
                undone = 0;
                continue;
            }
        }
        at = chainStep(at);
        click(pixelOf(at));
        // Any click resets the count, so redo is only tried right after undos.
        undone = 0;
    }
    endCreationTool();
}

const char* EditSession::randomOperation()
{
    struct Operation
    {
        const char* name;
        int weight;
        void (*run)(EditSession&);
    };
    // Weights total 122, so each operation runs in proportion to its weight.
    static const Operation operations[] = {
        {"draw walls", 8, [](EditSession& s) { s.drawWalls(); }},
        {"place door", 4, [](EditSession& s) { s.placeOpening(s.m_doorTool); }},
        {"place window", 4, [](EditSession& s) { s.placeOpening(s.m_windowTool); }},
        {"place furniture", 5, [](EditSession& s) { s.placeObject(); }},
        {"place pillar", 3, [](EditSession& s) { s.placePillar(); }},
        {"click and drag", 12, [](EditSession& s) { s.dragEntity(); }},
        {"rubber band", 6, [](EditSession& s) { s.rubberBand(); }},
        {"arrow nudge", 6, [](EditSession& s) { s.nudge(); }},
        {"wall end or body drag", 12, [](EditSession& s) { s.dragWall(); }},
        {"resize", 10, [](EditSession& s) { s.resize(); }},
        {"rotate", 8, [](EditSession& s) { s.rotate(); }},
        {"delete", 5, [](EditSession& s) { s.deleteSelection(); }},
        {"property edit", 8, [](EditSession& s) { s.editProperty(); }},
        {"property edit of a joined wall", 6, [](EditSession& s) { s.editJoinedWall(); }},
        {"opening nudge", 5, [](EditSession& s) { s.nudgeOpening(); }},
        {"undo and redo in a wall chain", 4, [](EditSession& s) { s.undoRedoInAChain(); }},
        {"undo", 10, [](EditSession&) { commands()->undo(); }},
        {"redo", 6, [](EditSession&) { commands()->redo(); }},
    };
    int total = 0;
    for (const Operation& operation : operations)
        total += operation.weight;
    int drawn = uniform(0, total - 1);
    const Operation* chosen = operations;
    // Walks the table subtracting weights; a draw of 15 passes draw walls (8 left 7), place door
    // (4 left 3), and stops on place window.
    while (drawn >= chosen->weight)
        drawn -= (chosen++)->weight;
    chosen->run(*this);
    m_queue->runTick();
    m_queue->runTick();
    // Two ticks flush deferred work before the next operation; the name is returned to the caller.
    return chosen->name;
}
