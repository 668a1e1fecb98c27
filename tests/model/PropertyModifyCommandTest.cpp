/*
 * Tests how PropertyModifyCommand::record turns property edits into undo steps, using a clock the
 * fixture replaces so each test sets the time with at(). Edits of one entity and property within 2
 * s of the previous edit fold into one step; another entity, property or pushed command starts a
 * new one, and after an undo or redo the next edit does not fold into the step they touched. Edits
 * that leave the value as it was make no step, yet the setter always runs and every real change
 * raises the command manager's changed signal. Later tests check what undo and redo write back for
 * each property kind, and how many walls a length edit stores.
 */
#include "PlanFixture.h"

#include "model/AppLog.h"
#include "model/HomeDoor.h"
#include "model/HomeText.h"
#include "model/PropertyModifyCommand.h"
#include "support/ElementText.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace plantest;

namespace {

class PropertyModifyCommandTest : public PlanFixture
{
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        // The lambda reads m_now when called, so each at() is seen by the next recorded edit.
        PropertyModifyCommand::setClock([this] { return m_now; });
    }
    void TearDown() override
    {
        PlanFixture::TearDown();
        // propertyChanged is a global signal; clearing it drops slots that captured a finished
        // test's locals.
        PropertyModifyCommand::setClock(nullptr);
        propertyChanged.clear();
    }

    // Seconds to milliseconds: at(1.5) sets the clock to 1500.
    void at(double seconds) { m_now = qint64(seconds * 1000); }
    // What an editor does.
    static void edit(EntityBase* entity, const std::string& name, const std::function<void()>& setter)
    {
        PropertyModifyCommand::record(entity, name, setter);
    }
    static std::size_t undoSteps() { return commands()->doneCommands().size(); }

private:
    // Far from zero, so that no test relies on the origin of the clock.
    qint64 m_now = 1000000;
};

TEST_F(PropertyModifyCommandTest, BurstsOfOneEntityAndPropertyFold)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    const struct
    {
        double at;
        float thickness;
        std::size_t steps;
    } edits[] = {
        {0.0, 0.2f, 1}, // the first edit of a run is always recorded
        {1.5, 0.3f, 1}, // within 2 s of the previous edit
        {3.0, 0.4f, 1}, // the burst goes on: 1.5 s after the previous one
        {5.5, 0.5f, 2}, // 2.5 s of quiet ends the burst
    };
    // At 5.5 s the gap from 3.0 s is 2.5 s, so the fourth edit opens a second step. The first step
    // covers 0.0 to 3.0 s and keeps 0.1 as its old value.
    for (const auto& e : edits) {
        at(e.at);
        edit(wall, "thickness", [&] { wall->setThickness(e.thickness); });
        EXPECT_EQ(undoSteps(), e.steps) << e.at;
    }
    commands()->undo();
    EXPECT_FLOAT_EQ(wall->thickness(), 0.4f);
    commands()->undo();
    EXPECT_FLOAT_EQ(wall->thickness(), 0.1f) << "one step restores the value from before the burst";
    commands()->redo();
    EXPECT_FLOAT_EQ(wall->thickness(), 0.4f);
}

TEST_F(PropertyModifyCommandTest, EachRecordedStepIsTraced)
{
    std::vector<std::string> traces;
    setDebugOutputSink([&](const char* text) { traces.emplace_back(text); });
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    edit(wall, "thickness", [&] { wall->setThickness(0.2f); });
    at(1.0);
    edit(wall, "thickness", [&] { wall->setThickness(0.3f); });
    setDebugOutputSink({});
    // The second edit is expected to fold, so exactly one traced line stands for the single pushed
    // step.
    EXPECT_EQ(std::count(traces.begin(), traces.end(), "time is get"), 1) << "one line per pushed step, none per folded edit";
}

TEST_F(PropertyModifyCommandTest, AnyOtherEntityPropertyOrCommandStartsANewStep)
{
    HomeWall* a = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    HomeWall* b = addWall(Vec2(0, 2), Vec2(4, 2), HomeWall::Horizontal);
    auto* door = new HomeDoor();
    a->addAttachment(door);

    at(0);
    edit(a, "thickness", [&] { a->setThickness(0.2f); });
    at(0.5);
    edit(b, "thickness", [&] { b->setThickness(0.3f); });
    edit(door, "width", [&] { door->setWidth(1.0f); });
    edit(door, "position", [&] { door->setPosition(0.5f); });
    // Four steps: b differs from a in entity, and the door's width and position edits differ in
    // entity or property, although all three come at the same 500 ms.
    EXPECT_EQ(undoSteps(), 4u);

    // A tool's command in between: the next edit is not folded below it.
    commands()->push(new PropertyModifyCommand(b, "offset"));
    at(1);
    edit(door, "position", [&] { door->setPosition(1.5f); });
    // Steps five and six: the pushed command, then the position edit at 1 s, which did not fold
    // into step four.
    EXPECT_EQ(undoSteps(), 6u);

    // Undo order: position 1.5 back to 0.5, then the pushed command, then position 0.5 back to 0,
    // then the width, then b's thickness, then a's.
    commands()->undo();
    commands()->undo();
    commands()->undo();
    EXPECT_FLOAT_EQ(door->positionAlongWall(), 0.0f);
    EXPECT_FLOAT_EQ(door->width(), 1.0f);
    commands()->undo();
    EXPECT_FLOAT_EQ(door->width(), 0.8f);
    commands()->undo();
    EXPECT_FLOAT_EQ(b->thickness(), 0.1f) << "the second wall's edit has its own step";
    EXPECT_FLOAT_EQ(a->thickness(), 0.2f);
    commands()->undo();
    EXPECT_FLOAT_EQ(a->thickness(), 0.1f);
}

TEST_F(PropertyModifyCommandTest, AnEditAfterUndoOrRedoIsNeverOverwrittenByARedo)
{
    HomeDoor* door = new HomeDoor();
    addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal)->addAttachment(door);

    at(0);
    edit(door, "width", [&] { door->setWidth(1.0f); });
    at(0.5);
    // Undo at 0.5 s restores the door's default width 0.8. The edit at 1 s is then a new step and
    // drops the redo stack.
    commands()->undo();
    EXPECT_FLOAT_EQ(door->width(), 0.8f);
    at(1);
    edit(door, "width", [&] { door->setWidth(1.2f); });
    commands()->redo();
    EXPECT_FLOAT_EQ(door->width(), 1.2f) << "the redo stack went with the new edit";
    commands()->undo();
    EXPECT_FLOAT_EQ(door->width(), 0.8f);

    // Edit, undo, redo, edit within the burst time: the redone step stays as it was.
    commands()->redo();
    // The redo brings back the 1.2 step. The edit at 1.5 s is only 0.5 s after the one at 1 s, yet
    // it still opens a second step, so undoing it returns to 1.2.
    at(1.5);
    edit(door, "width", [&] { door->setWidth(1.4f); });
    EXPECT_EQ(undoSteps(), 2u);
    commands()->undo();
    EXPECT_FLOAT_EQ(door->width(), 1.2f);
}

TEST_F(PropertyModifyCommandTest, EveryEditAnnouncesAChange)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    int changes = 0;
    commands()->changed.connectFunction([&] { ++changes; });
    at(0);
    edit(wall, "offset", [&] { wall->setOffset(0.01f); });
    at(0.2);
    edit(wall, "offset", [&] { wall->setOffset(0.02f); });
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(changes, 2) << "a folded edit must still mark the document modified";
}

// Only a change is a step: an edit that stores what was stored, or a burst that comes
// back to where it began ("100" typed over 100 passes 1 and 10), leaves none.
TEST_F(PropertyModifyCommandTest, EditsThatChangeNothingAreNoStep)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    int changes = 0;
    commands()->changed.connectFunction([&] { ++changes; });
    // 0.1 is already the wall's thickness from addWall's default, so this edit changes nothing.
    edit(wall, "thickness", [&] { wall->setThickness(0.1f); });
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(changes, 0) << "the document stays unmodified";

    const struct
    {
        double at;
        float offset;
        std::size_t steps;
    } edits[] = {
        {10.0, 0.001f, 1}, {10.2, 0.01f, 1}, {10.4, 0.1f, 1}, {10.6, 0.0f, 0}, // back where it began
        {10.8, 0.0f, 0},                                                       // and stays
        {11.0, 0.02f, 1},                                                      // a new step from there
    };
    // Trace: 0.001 opens a step with old value 0, and 0.01 and 0.1 fold into it. 0.0 equals the
    // old value, so the step is removed, and a second 0.0 changes nothing. 0.02 opens a step
    // again. Five of the six edits changed the offset, hence the count of 5.
    for (const auto& e : edits) {
        at(e.at);
        edit(wall, "offset", [&] { wall->setOffset(e.offset); });
        EXPECT_EQ(undoSteps(), e.steps) << e.at;
    }
    EXPECT_EQ(changes, 5) << "every edit that changed the plan told so";
    commands()->undo();
    EXPECT_EQ(wall->offset(), 0.0f);
    EXPECT_EQ(undoSteps(), 0u);
}

// The step keeps the ends of the walls the edits moved, not of every wall joined to them:
// its size and the cost of its comparisons follow the walls moved, whatever the plan.
TEST_F(PropertyModifyCommandTest, ALengthEditKeepsOnlyTheWallsItMoves)
{
    const struct
    {
        const char* name;
        int edited;
        std::vector<float> lengths;
        std::size_t kept;
    } cases[] = {
        {"a stub's free end", 4, {1.5f}, 1},
        // The right wall follows the corner and takes the bottom wall's end along.
        {"the top wall's end, at the room's corner", 0, {5.0f}, 3},
        {"a burst of edits of the stub", 4, {1.5f, 2.0f, 2.5f}, 1},
    };
    // Each case rebuilds the room in an empty document; commands()->clear() at the end keeps one
    // case's steps out of the next case's count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        document()->clear();
        const std::vector<HomeWall*> walls = addRoomAndStub();
        const std::vector<std::string> before = elementTexts(walls);

        HomeWall* wall = walls[std::size_t(c.edited)];
        // Unit vector along the wall. The stub runs from (0, 0) to (-1, 0), giving (-1, 0), so
        // length 1.5 puts its end at (-1.5, 0); for the top wall, length 5 moves its end from (4,
        // 0) to (5, 0).
        const Vec2 direction = (wall->position2() - wall->position1()) / (wall->position2() - wall->position1()).length();
        for (float length : c.lengths) {
            // What the wall editor does with a typed length.
            const Vec2 end = wall->position1() + direction * length;
            edit(wall, "position2", [&] {
                wall->setPosition2(end);
                // Updating the joints at the moved end is what drags joined walls along, so the
                // step has to cover every wall this call moves.
                wall->updateLinksAt(nullptr, HomeWall::FinishEnd);
            });
        }
        // The clock is never advanced here, so the three edits of the burst case fold into one
        // step.
        ASSERT_EQ(undoSteps(), 1u);
        auto* step = static_cast<PropertyModifyCommand*>(commands()->doneCommands().back());
        EXPECT_EQ(step->wallsKept(), c.kept);
        commands()->undo();
        // Comparing every wall's element text checks that undo put back each moved wall, not just
        // the edited one.
        EXPECT_EQ(elementTexts(walls), before);
        commands()->clear();
    }
}

TEST_F(PropertyModifyCommandTest, UnknownPropertiesRecordNothing)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    int changes = 0;
    // Neither call names a recordable property of an entity, yet each setter runs once, as the
    // count of 2 shows.
    PropertyModifyCommand::record(wall, "noSuchProperty", [&] { ++changes; });
    PropertyModifyCommand::record(nullptr, "thickness", [&] { ++changes; });
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(changes, 2) << "the change is made all the same";
}

TEST_F(PropertyModifyCommandTest, UndoWritesTheFieldThenAnnouncesIt)
{
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::FreeAngle);
    edit(wall, "position2", [&] { wall->setPosition2(Vec2(4, 3)); });
    wall->setDirection(HomeWall::Horizontal); // moves position2 to (4, 0) without a record
    trace.watchChanged(wall, "wall");
    propertyChanged.connectFunction([&](EntityBase* entity, std::string& name) {
        EXPECT_EQ(entity, static_cast<EntityBase*>(wall));
        trace.add("propertyChanged " + name);
    });
    // Undo brings position2 back to its value before the edit, (4, 0). The log must show
    // propertyChanged before the wall's own changed signal.
    commands()->undo();
    EXPECT_EQ(wall->position2(), Vec2(4, 0)) << "written directly, without the setter's snapping";
    EXPECT_EQ(trace.events, (std::vector<std::string>{"propertyChanged position2", "wall.changed"}));
}

TEST_F(PropertyModifyCommandTest, TextColourAndSizeSwapBackAndForth)
{
    auto* text = new HomeText();
    document()->addEntity(text);
    // The edits come at the default clock, at 5 s and three times at 10 s. Each names a different
    // property, so there are five steps whatever the timing.
    edit(text, "color", [&] { text->setColor(Qt::red); });
    at(5);
    edit(text, "fontSize", [&] { text->setFontSize(0.5f); });
    at(10);
    edit(text, "text", [&] { text->setText(QStringLiteral("客厅")); });
    edit(text, "position", [&] { text->setPosition(Vec2(1, 2)); });
    edit(text, "zOffset", [&] { text->setZOffset(3); });

    for (int i = 0; i < 5; ++i)
        commands()->undo();
    EXPECT_EQ(text->color(), QColor(Qt::white));
    EXPECT_EQ(text->fontSize(), 1.0f);
    EXPECT_EQ(text->text(), QString());
    EXPECT_EQ(text->position(), Vec2());
    EXPECT_EQ(text->zOffset(), 0.0f);
    for (int i = 0; i < 5; ++i)
        commands()->redo();
    EXPECT_EQ(text->color(), QColor(Qt::red));
    EXPECT_EQ(text->fontSize(), 0.5f);
    EXPECT_EQ(text->text(), QStringLiteral("客厅"));
    EXPECT_EQ(text->position(), Vec2(1, 2));
    EXPECT_EQ(text->zOffset(), 3.0f);
}

// An entity with the numeric kinds that no plan class uses yet.
class NumberEntity : public EntityBase
{
public:
    const char* className() const override { return "NumberEntity"; }
    int typeId() const override { return TypeTestPropEntity; }
    // Built once on the first call. It binds both members by pointer, which lets record and undo
    // read and write them by property name.
    const ClassDefinitionBase* classDefinition() const override
    {
        static const ExternalClassDefinition d = [] {
            ExternalClassDefinition def("NumberEntity");
            def.addDoubleProperty("ratio", &NumberEntity::ratio);
            def.addUIntProperty("count", &NumberEntity::count);
            return def;
        }();
        return &d;
    }

    double ratio = 0.25;
    unsigned int count = 7;
};

TEST_F(PropertyModifyCommandTest, DoubleAndUnsignedPropertiesSwapBackAndForth)
{
    auto* entity = new NumberEntity();
    // 1e-300 is far below float range and 4000000000 exceeds int, so each value comes back only if
    // it is stored in its own kind.
    edit(entity, "ratio", [&] { entity->ratio = 1e-300; });
    edit(entity, "count", [&] { entity->count = 4000000000u; });
    ASSERT_EQ(undoSteps(), 2u);
    commands()->undo();
    EXPECT_EQ(entity->count, 7u);
    commands()->undo();
    EXPECT_EQ(entity->ratio, 0.25);
    commands()->redo();
    commands()->redo();
    EXPECT_EQ(entity->ratio, 1e-300);
    EXPECT_EQ(entity->count, 4000000000u);
    // The entity belongs to no document; the steps that point at it are cleared before it is
    // destroyed.
    commands()->clear();
    entity->destroy();
}

} // namespace
