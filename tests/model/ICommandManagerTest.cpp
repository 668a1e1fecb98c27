/*
 * Tests the command stack and the commands built on it. push stores a command without running it,
 * discards any redoable commands and owns them until they are deleted. undo and redo move commands
 * between the done and redo stacks, and every push, undo or redo call emits changed. Entity
 * commands watch their entities, destroy an entity that can no longer come back, and restore the
 * state captured when they were constructed. ScriptedCommand records each call and its deletion in
 * a shared trace, so the tests can check order and ownership.
 */
#include "PlanFixture.h"

#include "model/CreateEntityCommand.h"
#include "model/CreateWallCommand.h"
#include "model/DeleteEntityCommand.h"
#include "model/EntityTransformCommand.h"
#include "model/EntityZOffsetCommand.h"
#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomeWindow.h"
#include "model/IPropertyManager.h"
#include "model/MultipleCommand.h"
#include "model/ServiceRegistry.h"
#include "support/ElementText.h"

#include <functional>

using namespace plantest;

namespace {

// Writes "name.undo", "name.redo" and "name.deleted" into a shared trace.
class ScriptedCommand : public ICommand
{
public:
    ScriptedCommand(std::vector<std::string>& trace, std::string name) : m_trace(trace), m_name(std::move(name)) {}
    ~ScriptedCommand() override { m_trace.push_back(m_name + ".deleted"); }
    void undo() override { m_trace.push_back(m_name + ".undo"); }
    void redo() override { m_trace.push_back(m_name + ".redo"); }

private:
    std::vector<std::string>& m_trace;
    std::string m_name;
};

class ICommandManagerTest : public PlanFixture
{
protected:
    ICommand* scripted(const char* name) { return new ScriptedCommand(trace.events, name); }
    // Returns the trace so far and empties it.
    std::vector<std::string> takeTrace() { return std::exchange(trace.events, {}); }
};

TEST_F(ICommandManagerTest, PushDiscardsRedoableCommandsAndEveryCallEmitsChanged)
{
    int changed = 0;
    commands()->changed.connectFunction([&] { ++changed; });
    ICommand* a = scripted("A");
    ICommand* b = scripted("B");
    ICommand* c = scripted("C");
    commands()->push(a);
    commands()->push(b);
    commands()->undo();
    commands()->undo();
    commands()->redo();
    commands()->push(c);

    // push itself runs nothing: the trace starts with B.undo, and pushing C deletes the redoable
    // B.
    EXPECT_EQ(takeTrace(), (std::vector<std::string>{"B.undo", "A.undo", "A.redo", "B.deleted"}));
    EXPECT_EQ(commands()->doneCommands(), (std::vector<ICommand*>{a, c}));
    EXPECT_TRUE(commands()->redoCommands().empty());
    // Six calls to push, undo and redo, one signal each.
    EXPECT_EQ(changed, 6);
}

TEST_F(ICommandManagerTest, UndoAndRedoOnEmptyStacksOnlyEmitChanged)
{
    int changed = 0;
    commands()->changed.connectFunction([&] { ++changed; });
    commands()->undo();
    EXPECT_EQ(changed, 1);
    commands()->redo();
    EXPECT_EQ(changed, 2);
    EXPECT_TRUE(takeTrace().empty());
}

TEST_F(ICommandManagerTest, ClearDeletesRedoThenDoneBottomToTopSilently)
{
    int changed = 0;
    commands()->push(scripted("A"));
    commands()->push(scripted("B"));
    commands()->push(scripted("C"));
    commands()->push(scripted("D"));
    commands()->undo();
    commands()->undo();
    takeTrace();
    commands()->changed.connectFunction([&] { ++changed; });
    commands()->clear();
    // The redo stack goes first, D before C, since D was undone first. The done stack follows, A
    // before B, and clear emits no changed.
    EXPECT_EQ(takeTrace(), (std::vector<std::string>{"D.deleted", "C.deleted", "A.deleted", "B.deleted"}));
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(commands()->doneCommands().empty());
}

TEST_F(ICommandManagerTest, MultipleCommandRunsChildrenFirstToLast)
{
    auto* group = new MultipleCommand();
    group->add(scripted("1"));
    group->add(scripted("2"));
    group->add(scripted("3"));
    commands()->push(group);
    commands()->undo();
    commands()->redo();
    commands()->clear();
    // Children run first to last on undo as well as on redo, and are deleted in that order.
    EXPECT_EQ(takeTrace(), (std::vector<std::string>{"1.undo", "2.undo", "3.undo", "1.redo", "2.redo", "3.redo",
                                                    "1.deleted", "2.deleted", "3.deleted"}));
}

TEST_F(ICommandManagerTest, UndoneCreationDiesAtTheNextPush)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(2, 0), HomeWall::Horizontal);
    commands()->push(new CreateEntityCommand(wall));
    commands()->undo();
    // Undoing a creation deactivates the wall but keeps it in the document.
    EXPECT_FALSE(wall->isActive());
    EXPECT_EQ(document()->entities().size(), 1u) << "kept while it can be redone";

    bool destroyed = false;
    wall->destroyed.connectFunction([&](EntityBase*) { destroyed = true; });
    // This push discards the redoable creation, and with it the wall it created.
    commands()->push(scripted("next"));
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(document()->entities().empty());
}

TEST_F(ICommandManagerTest, ActiveEntitiesSurviveTheirCommands)
{
    HomeWall* created = addWall(Vec2(0, 0), Vec2(2, 0), HomeWall::Horizontal);
    HomeWall* deleted = addWall(Vec2(0, 1), Vec2(2, 1), HomeWall::Horizontal);
    commands()->push(new CreateEntityCommand(created));
    // The deletion is applied by hand before the push, since push does not run redo.
    deleted->setActive(false);
    commands()->push(new DeleteEntityCommand(deleted));
    commands()->undo(); // the deletion: active again
    commands()->clear();
    // clear keeps entities that are active: the created wall, and the deleted one brought back by
    // undo.
    EXPECT_EQ(document()->entities(), (std::vector<HomeEntityBase*>{created, deleted}));
    EXPECT_TRUE(deleted->isActive());

    deleted->setActive(false);
    commands()->push(new DeleteEntityCommand(deleted));
    commands()->clear();
    EXPECT_EQ(document()->entities(), std::vector<HomeEntityBase*>{created}) << "a done deletion dies at clear";
}

TEST_F(ICommandManagerTest, CommandOfAnEntityDestroyedElsewhereDoesNothing)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(2, 0), HomeWall::Horizontal);
    auto* command = new CreateEntityCommand(wall);
    commands()->push(command);
    wall->destroy();
    // The command watches its entity and forgets it once destroyed, so the calls below have
    // nothing to act on.
    EXPECT_EQ(command->entity(), nullptr);
    commands()->undo();
    commands()->redo();
    commands()->clear();
}

TEST_F(ICommandManagerTest, CreateWallCommandTellsTheBoundDelegate)
{
    struct Listener
    {
        void onWallCommand(CreateWallCommand* command, bool undone)
        {
            // Records whether the wall is active at the time of the call, showing the state has
            // already changed.
            calls.emplace_back(command, undone, command->wall()->isActive());
        }
        std::vector<std::tuple<CreateWallCommand*, bool, bool>> calls;
    } listener;

    HomeWall* start = addWall(Vec2(0, 0), Vec2(2, 0), HomeWall::Horizontal);
    HomeWall* wall = addWall(Vec2(2, 0), Vec2(2, 2), HomeWall::Vertical);
    auto* command = new CreateWallCommand(wall);
    command->setStartWall(start);
    command->startSnap = 1;
    command->startPoint = wall->position1();
    commands()->push(command);

    commands()->undo(); // unbound: nothing told
    commands()->redo();
    // Only while this delegate is bound is the listener told; unbinding restores silence.
    wallCommandDelegate = Delegate<void(CreateWallCommand*, bool)>(&listener, &Listener::onWallCommand);
    commands()->undo();
    commands()->redo();
    wallCommandDelegate = Delegate<void(CreateWallCommand*, bool)>();

    using Call = std::tuple<CreateWallCommand*, bool, bool>;
    // One call per bound step: undo with true and the wall inactive, then redo with false and the
    // wall active.
    EXPECT_EQ(listener.calls, (std::vector<Call>{Call(command, true, false), Call(command, false, true)}));

    start->destroy();
    EXPECT_EQ(command->startWall(), nullptr) << "the start wall is watched";
}

// An undone wall is freed by the next push; a command naming it would dangle.
TEST_F(ICommandManagerTest, CreateWallCommandRecordsOnlyAnActiveStartWall)
{
    HomeWall* start = addWall(Vec2(0, 0), Vec2(2, 0), HomeWall::Horizontal);
    HomeWall* wall = addWall(Vec2(2, 0), Vec2(2, 2), HomeWall::Vertical);
    start->setActive(false);
    // Never pushed; setStartWall is checked on its own.
    CreateWallCommand command(wall);
    command.setStartWall(start);
    EXPECT_EQ(command.startWall(), nullptr);
    start->setActive(true);
    command.setStartWall(start);
    EXPECT_EQ(command.startWall(), start);
}

TEST_F(ICommandManagerTest, ZOffsetCommandSwaps)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(2, 0), HomeWall::Horizontal);
    wall->setZOffset(0.25f);
    // Captures 0.25 at construction; undo and redo swap between that and the value current at
    // push.
    auto* command = new EntityZOffsetCommand(wall);
    wall->setZOffset(2.0f);
    commands()->push(command);
    commands()->undo();
    EXPECT_EQ(wall->zOffset(), 0.25f);
    commands()->redo();
    EXPECT_EQ(wall->zOffset(), 2.0f);
}

// A movable, resizable and rotatable thing, as the generic tools see one.
struct Transformable : IResizableEntity, IRotatableEntity
{
    Vec2 position() override { return pos; }
    bool setPosition(Vec2 p) override { pos = p; return true; }
    Vec2 size() override { return dims; }
    void setSize(Vec2 s) override { dims = s; }
    Vec2 axis() override { return Vec2::unitX; }
    float rotation() override { return angle; }
    void setRotation(float a) override { angle = a; }
    Vec2 rotationCenter() override { return pos; }
    Vec2 pos{1, 1};
    Vec2 dims{2, 3};
    float angle = 10;
};

TEST_F(ICommandManagerTest, TransformCommandSwapsGivenInterfaces)
{
    Transformable thing;
    // The values at construction become the undo state; the changes made before push become the
    // redo state.
    auto* full = new EntityTransformCommand(&thing, &thing, &thing);
    thing.pos = Vec2(5, 5);
    thing.dims = Vec2(1, 1);
    thing.angle = 90;
    commands()->push(full);
    commands()->undo();
    EXPECT_EQ(thing.pos, Vec2(1, 1));
    EXPECT_EQ(thing.dims, Vec2(2, 3));
    EXPECT_EQ(thing.angle, 10.0f);
    commands()->redo();
    EXPECT_EQ(thing.pos, Vec2(5, 5));
    EXPECT_EQ(thing.angle, 90.0f);

    // Only the move interface is given, so undo restores the position and leaves the size alone.
    auto* moveOnly = new EntityTransformCommand(&thing, nullptr, nullptr);
    thing.pos = Vec2(0, 0);
    thing.dims = Vec2(9, 9);
    commands()->push(moveOnly);
    commands()->undo();
    EXPECT_EQ(thing.pos, Vec2(5, 5));
    EXPECT_EQ(thing.dims, Vec2(9, 9)) << "size not given, not restored";
}

// Undo puts back what the entity stored, not what its interfaces answer: an opening's
// distance along its wall and an object's scale would round on the way through a
// point or a size, and a clamp of the moment could cut them.
TEST_F(ICommandManagerTest, TransformCommandPutsBackTheStoredValuesBitForBit)
{
    const struct
    {
        const char* name;
        std::function<HomeEntityBase*()> make;
        std::function<void(IResizableEntity*)> change;
    } cases[] = {
        {"a door resized on a wall drawn right to left",
         [] {
             // Drawn right to left, so the distance along the wall runs opposite to x.
             HomeWall* wall = addWall(Vec2(10.317214012146f, 8.559243202209f), Vec2(6, 8.559243202209f),
                                      HomeWall::Horizontal);
             auto* door = new HomeDoor();
             wall->addAttachment(door);
             door->setPosition(2.158607006073f);
             door->setWidth(0.8f);
             return door;
         },
         [](IResizableEntity* door) {
             // Reading the point and setting it back after the resize sends the stored distance
             // through a point.
             const Vec2 point = door->position();
             door->setSize(Vec2(0.6f, 1.0f));
             door->setPosition(point);
         }},
        {"a window left past the end of a wall that got shorter",
         [] {
             // A 0.2-long wall with the window stored at 1.6, past its end.
             HomeWall* wall = addWall(Vec2(9, 2.5f), Vec2(9, 2.7f), HomeWall::Vertical);
             auto* window = new HomeWindow();
             wall->addAttachment(window);
             window->setPosition(1.6f);
             window->setWidth(1.2f);
             return window;
         },
         [](IResizableEntity* window) { window->setPosition(Vec2(9, 2.6f)); }},
        {"furniture with a symbol resized",
         [] {
             // The symbol's bounds and the scale together give the size that setSize then
             // rewrites.
             auto* object = new HomeObject(
                 symbolLibrary()->add(QStringLiteral("/sofa.dxf"), BoundingBox2D(Vec2(0, 0), Vec2(2130, 870))));
             object->setScale(Vec2(1.9f, 0.7f));
             document()->addEntity(object);
             return object;
         },
         [](IResizableEntity* object) { object->setSize(Vec2(2.345f, 0.789f)); }},
    };
    for (const auto& c : cases) {
        HomeEntityBase* entity = c.make();
        auto* resizable = entityInterface<IResizableEntity>(entity);
        ASSERT_NE(resizable, nullptr) << c.name;
        // The entity's serialized element text is the stored state that must match exactly after
        // undo and after redo.
        const std::string before = elementText(entity);
        // Move and resize interfaces only; no rotation.
        auto* command = new EntityTransformCommand(resizable, resizable, nullptr);
        c.change(resizable);
        const std::string after = elementText(entity);
        commands()->push(command);
        commands()->undo();
        EXPECT_EQ(elementText(entity), before) << c.name;
        commands()->redo();
        EXPECT_EQ(elementText(entity), after) << c.name;
        // Commands are cleared before the document, so no command outlives its entity into the
        // next case.
        commands()->clear();
        document()->clear();
    }
    symbolLibrary()->clear();
}

} // namespace
