/*
 * Round-trips walls through the plan's XML form and checks what survives. save() gives every wall
 * a save id, writes the saveable ones under an "entities" root and prints the tree to text. load()
 * parses text, builds each child through its class definition and fromXml, and maps save ids to
 * walls. Only after that does it let each wall resolve its joints in afterLoad and add it to the
 * document. The tests cover kept properties, joints and openings, a direction taken from the ends,
 * foreign elements skipped with a log line, and destroy order for joints read from a file.
 */
#include "PlanFixture.h"

#include "model/HomeDoor.h"
#include "model/HomeWindow.h"

#include "support/QtMessageGuard.h"

#include <rapidxml/rapidxml_print.hpp>

#include <iterator>
#include <string>

using namespace plantest;

namespace {

class HomeWallXmlTest : public PlanFixture
{
protected:
    // Writes the walls under "entities" as the document does: saveId = list index.
    std::string save(const std::vector<HomeWall*>& walls)
    {
        XmlDocument xml;
        XmlNode* entities = xml.allocate_node(rapidxml::node_element, "entities");
        xml.append_node(entities);
        // Ids start at 10, not 0, and every wall gets one, saved or not. In the round-trip test a,
        // undone and b get 10, 11 and 12, so a's joint must name b as targetId="12".
        for (std::size_t i = 0; i < walls.size(); ++i)
            walls[i]->setSaveId(int(i) + 10);
        for (HomeWall* wall : walls)
            if (HomeDocument::isSaveable(wall))
                entities->append_node(wall->toXml(&xml));
        std::string text;
        // rapidxml prints an element with no children in the self-closing form, which the
        // round-trip test looks for as "<attachments/>".
        rapidxml::print(std::back_inserter(text), xml, 0);
        return text;
    }

    // Reads walls from "entities" text, resolves them and adds them to the document.
    std::vector<HomeWall*> load(const std::string& text)
    {
        // rapidxml parses in place, so it needs a writable, zero-terminated copy of the text that
        // outlives the walk over its nodes below.
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        XmlDocument xml;
        xml.parse<0>(buffer.data());
        std::vector<HomeWall*> walls;
        SaveIdMap map;
        // The element name of each child of the root picks the class to create; every input in
        // these tests uses HomeWall there.
        for (XmlNode* e = xml.first_node()->first_node(); e; e = e->next_sibling()) {
            auto* wall = static_cast<HomeWall*>(findClassDefinition(e->name())->create());
            wall->fromXml(e);
            map[wall->saveId()] = wall;
            walls.push_back(wall);
        }
        // Joints are resolved in a second pass, after every wall is mapped, so a joint can name a
        // wall that appears later in the file.
        for (HomeWall* wall : walls)
            wall->afterLoad(map);
        for (HomeWall* wall : walls)
            document()->addEntity(wall);
        return walls;
    }
};

TEST_F(HomeWallXmlTest, RoundTripKeepsPropertiesJointsAndOpenings)
{
    // a is saved with its offset, a load-bearing flag, a door and a window; b is joined at its
    // start to a's end.
    HomeWall* a = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal, 0.24f);
    a->setOffset(0.03f);
    HomeWall* undone = addWall(Vec2(9, 9), Vec2(9, 12), HomeWall::Vertical);
    undone->setActive(false);
    HomeWall* b = addWall(Vec2(4, 0), Vec2(4, 3), HomeWall::Vertical);
    HomeWall::linkTo(b, 0, a, 1);
    auto* door = new HomeDoor();
    a->addAttachment(door);
    door->setPosition(1.25f);
    door->setDoorType(1);
    door->setOpenType(3);
    auto* window = new HomeWindow();
    a->addAttachment(window);
    window->setOffset(-0.2f);
    a->setIsHeavy(true);
    // b gets only a preview door and a deactivated window, neither of which may be written.
    auto* preview = new HomeDoor();
    preview->setTransient(true);
    b->addAttachment(preview);
    auto* deleted = new HomeWindow();
    b->addAttachment(deleted);
    deleted->setActive(false);

    const std::string text = save({a, undone, b});
    // With nothing saveable, b still writes its attachments element, empty.
    EXPECT_NE(text.find("<attachments/>"), std::string::npos) << "b writes an empty element: " << text;
    EXPECT_NE(text.find("targetId=\"12\""), std::string::npos) << "a's joint names b by its save id";
    document()->clear();

    const std::vector<HomeWall*> walls = load(text);
    // The inactive wall was not written, so a2 and b2 are the first and third walls drawn.
    ASSERT_EQ(walls.size(), 2u);
    HomeWall* a2 = walls[0];
    HomeWall* b2 = walls[1];
    EXPECT_EQ(a2->position2(), Vec2(4, 0));
    EXPECT_EQ(a2->thickness(), 0.24f);
    EXPECT_EQ(a2->offset(), 0.03f);
    EXPECT_TRUE(a2->isHeavy());
    EXPECT_EQ(a2->direction(), HomeWall::Horizontal);
    EXPECT_EQ(b2->direction(), HomeWall::Vertical);
    // Each side of the joint comes back as a mirror record: a2's end 1 to b2's end 0, and b2's end
    // 0 to a2's end 1.
    EXPECT_EQ(linkRecords(a2), std::vector<LinkRecord>{LinkRecord(1, b2, 0)});
    EXPECT_EQ(linkRecords(b2), std::vector<LinkRecord>{LinkRecord(0, a2, 1)});
    ASSERT_EQ(a2->attachments().size(), 2u);
    auto* door2 = dynamic_cast<HomeDoor*>(a2->attachments()[0]);
    auto* window2 = dynamic_cast<HomeWindow*>(a2->attachments()[1]);
    ASSERT_TRUE(door2 && window2);
    EXPECT_EQ(door2->wall(), a2);
    EXPECT_EQ(door2->positionAlongWall(), 1.25f);
    EXPECT_EQ(door2->doorType(), 1);
    EXPECT_EQ(door2->openType(), 3);
    // setIsHeavy was called after the door was added, and the hidden state is read back from the
    // file, not recomputed.
    EXPECT_FALSE(door2->isVisible()) << "hidden by the load-bearing wall, and stored so";
    EXPECT_EQ(window2->offset(), -0.2f);
    EXPECT_TRUE(b2->attachments().empty()) << "previews and deleted openings are not saved";
    // Openings read with their wall enter the scene index once the wall is added to the document.
    EXPECT_TRUE(sceneIndex()->contains(window2));

    // The joint read from the file works like a drawn one.
    a2->setPosition2(Vec2(5, 0));
    // Moving a2's end to (5,0) and updating the links at that end pulls b2's start along to the
    // same point.
    a2->updateLinksAt(nullptr, 1);
    EXPECT_EQ(b2->position1(), Vec2(5, 0));
}

// Without a direction attribute it comes from the ends: equal y gives Horizontal, equal x gives
// Vertical, else FreeAngle. An explicit direction wins even over slanted ends.
TEST_F(HomeWallXmlTest, MissingDirectionComesFromTheEnds)
{
    const struct
    {
        const char* ends;
        int direction;
    } cases[] = {
        {"position1=\"1,2\" position2=\"5,2\"", HomeWall::Horizontal},
        {"position1=\"1,2\" position2=\"1,7\"", HomeWall::Vertical},
        {"position1=\"1,2\" position2=\"3,4\"", HomeWall::FreeAngle},
        {"position1=\"1,2\" position2=\"3,4\" direction=\"0\"", HomeWall::Horizontal},
    };
    for (const auto& c : cases) {
        const auto walls = load(std::string("<entities><HomeWall saveId=\"0\" ") + c.ends + "/></entities>");
        EXPECT_EQ(walls[0]->direction(), c.direction) << c.ends;
        // Cleared after each case, so every load starts from an empty document.
        document()->clear();
    }
}

TEST_F(HomeWallXmlTest, ForeignInputIsSkippedWithALogLine)
{
    // Captures the log lines produced by the load, so the count at the end covers every skipped
    // element and dropped joint together.
    ExpectedQtMessages expected;
    const auto walls = load(
        "<entities>"
        "<HomeWall saveId=\"0\" position1=\"0,0\" position2=\"4,0\" direction=\"0\">"
        "<wallLink selfComponent=\"1\" targetComponent=\"0\" targetId=\"1\"/>"
        "<WallLink selfComponent=\"1\" targetComponent=\"0\" targetId=\"1\"/>"
        "<WallLink selfComponent=\"0\" targetComponent=\"0\" targetId=\"77\"/>"
        "<WallLink selfComponent=\"0\" targetComponent=\"0\" targetId=\"0\"/>"
        "<attachments>text<HomeWall/><Foo/><WallLink/><HomeDocument/><HomeDoor position=\"1\"/></attachments>"
        "</HomeWall>"
        "<HomeWall saveId=\"1\" position1=\"4,0\" position2=\"4,3\" direction=\"1\">"
        "<WallLink selfComponent=\"0\" targetComponent=\"1\" targetId=\"0\"/>"
        "</HomeWall>"
        "</entities>");
    HomeWall* a = walls[0];
    HomeWall* b = walls[1];
    // The joint is named several times and in several ways, yet a keeps a single record for b.
    EXPECT_EQ(linkRecords(a), std::vector<LinkRecord>{LinkRecord(1, b, 0)})
        << "only the exact name counts; missing and self targets are dropped";
    ASSERT_EQ(a->attachments().size(), 1u);
    EXPECT_EQ(a->attachments()[0]->typeId(), TypeHomeDoor);
    EXPECT_EQ(expected.messages().size(), 6) << expected.messages().join('\n').toStdString();
    // Two walls plus the one door accepted from the attachments.
    EXPECT_EQ(sceneIndex()->size(), 3u);
}

// afterLoad is called by hand with a map whose id 5 names a door, so the joint to it must be
// dropped with one log line.
TEST_F(HomeWallXmlTest, JointToAnEntityThatIsNotAWallIsDropped)
{
    std::string text = "<HomeWall saveId=\"0\" position1=\"0,0\" position2=\"4,0\">"
                       "<WallLink selfComponent=\"1\" targetComponent=\"0\" targetId=\"5\"/></HomeWall>";
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    XmlDocument xml;
    xml.parse<0>(buffer.data());
    HomeWall* wall = makeWall(Vec2(), Vec2(), HomeWall::FreeAngle);
    wall->fromXml(xml.first_node());
    auto* door = new HomeDoor();
    ExpectedQtMessages expected;
    wall->afterLoad(SaveIdMap{{0, wall}, {5, door}});
    EXPECT_TRUE(wall->links().empty());
    EXPECT_EQ(expected.messages().size(), 1);
    door->destroy();
    wall->destroy();
}

TEST_F(HomeWallXmlTest, LoadedJointsAreWatchedSoDestroyingNeverTouchesAFreedWall)
{
    // a stands on d's body (a joint from the file); f stands free. Then c is drawn
    // between f and d. Destroyed one by one in list order (a clear skips the redraws),
    // a goes first: d must drop its record of a before c, told of f's end, walks the
    // cluster through d's body.
    const auto walls = load(
        "<entities>"
        "<HomeWall saveId=\"0\" position1=\"2,0\" position2=\"2,3\" direction=\"1\">"
        "<WallLink selfComponent=\"0\" targetComponent=\"2\" targetId=\"2\"/></HomeWall>"
        "<HomeWall saveId=\"1\" position1=\"5,3\" position2=\"5,6\" direction=\"1\"/>"
        "<HomeWall saveId=\"2\" position1=\"0,0\" position2=\"6,0\" direction=\"0\">"
        "<WallLink selfComponent=\"2\" targetComponent=\"0\" targetId=\"0\"/></HomeWall>"
        "</entities>");
    HomeWall* f = walls[1];
    HomeWall* d = walls[2];
    // c is joined to f at its start and to d's body (component 2) at its end.
    HomeWall* c = addWall(Vec2(5, 3), Vec2(5, 0), HomeWall::Vertical);
    HomeWall::linkTo(c, 0, f, 0);
    HomeWall::linkTo(c, 1, d, 2);
    int walks = 0;
    // Runs while entities are being destroyed and walks c's end-1 cluster, which reaches d and
    // through it any wall d still has a record of.
    c->changed.connectFunction([c, &walks](HomeEntityBase*) {
        std::vector<WallLink*> cluster;
        c->collectLinksAt(1, cluster);
        for (WallLink* link : cluster)
            walks += link->target->isActive() ? 1 : 0;
    });
    // Copied first, since each destroy takes the entity out of the document's list.
    const std::vector<HomeEntityBase*> listed = document()->entities();
    for (HomeEntityBase* entity : listed)
        entity->destroy();
    // Shows the handler really walked the cluster during the destruction.
    EXPECT_GT(walks, 0);
    EXPECT_TRUE(document()->entities().empty());
}

TEST_F(HomeWallXmlTest, OneSidedJointFromAFileIsSafeToDestroyInEitherOrder)
{
    // Only wall 0 names the joint in the file; the loop destroys the holder first, then the target
    // first.
    for (bool holderFirst : {true, false}) {
        const auto walls = load(
            "<entities>"
            "<HomeWall saveId=\"0\" position1=\"0,0\" position2=\"4,0\" direction=\"0\">"
            "<WallLink selfComponent=\"1\" targetComponent=\"0\" targetId=\"1\"/></HomeWall>"
            "<HomeWall saveId=\"1\" position1=\"4,0\" position2=\"4,3\" direction=\"1\"/>"
            "</entities>");
        walls[holderFirst ? 0 : 1]->destroy();
        if (!holderFirst) {
            // Destroying the target removes the holder's record of it, so the second destroy finds
            // nothing to follow.
            EXPECT_TRUE(walls[0]->links().empty());
        }
        walls[holderFirst ? 1 : 0]->destroy();
    }
}

TEST_F(HomeWallXmlTest, OneSidedJointRestoredByReactivationIsDroppedWhenItsWallGoes)
{
    // Only a names the joint. Hiding and restoring a gives b the mirror record; b must
    // then watch a like any wall holding a record of another.
    const auto walls = load(
        "<entities>"
        "<HomeWall saveId=\"0\" position1=\"0,0\" position2=\"3,0\" direction=\"0\">"
        "<WallLink selfComponent=\"1\" targetComponent=\"0\" targetId=\"1\"/></HomeWall>"
        "<HomeWall saveId=\"1\" position1=\"3,0\" position2=\"3,3\" direction=\"1\"/>"
        "</entities>");
    HomeWall* a = walls[0];
    HomeWall* b = walls[1];
    a->setActive(false);
    a->setActive(true);
    // Reactivating a gave b the mirror record of a's finish end at b's start end.
    ASSERT_EQ(linkRecords(b), std::vector<LinkRecord>{LinkRecord(HomeWall::StartEnd, a, HomeWall::FinishEnd)});

    a->destroy();
    EXPECT_TRUE(b->links().empty());
    std::vector<WallLink*> cluster;
    b->collectLinksAt(HomeWall::StartEnd, cluster);
    EXPECT_TRUE(cluster.empty());
    // Saving b alone must not write a joint to the destroyed wall.
    EXPECT_EQ(save({b}).find("WallLink"), std::string::npos);
}

} // namespace
