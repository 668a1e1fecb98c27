/*
 * Tests saving and loading whole plan files through the document and symbol library that
 * SymbolPlanFixture supplies. Symbols imported with addEmbedded are written into the .hom file,
 * and after the library drops its embedded entries they come back under the same URL. Refused
 * files must leave both the library and the entity list untouched. Seed plans from the fuzz corpus
 * load with their walls, links, attachments and symbols. A plan holding every entity kind must
 * reload to the same element text, in the same order.
 */
#include "SymbolPlanFixture.h"
#include "support/ElementText.h"
#include "SymbolTestFiles.h"

#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"
#include "model/WallLink.h"
#include "symbols/DxfSymbol.h"
#include "symbols/SymbolDefine.h"

#include "support/QtMessageGuard.h"

#include <QTemporaryDir>

#include <rapidxml/rapidxml_print.hpp>

#include <iterator>
#include <string>

namespace {

class HomeDocumentSymbolsTest : public SymbolPlanFixture
{
protected:
    // The files live in a per-test temporary folder that is removed along with the fixture.
    QString path(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_folder;
};

TEST_F(HomeDocumentSymbolsTest, ImportedSymbolsTravelInsideTheFile)
{
    SymbolDefine* entry = symbols()->addEmbedded(fixturePath("every_kind.dxf"));
    const QString url = entry->dxfSymbol()->url();
    const BoundingBox2D box = entry->dxfSymbol()->boundingBox();
    ASSERT_TRUE(document()->saveToFile(path("plan.hom")));

    // findSymbol must return null before the load, which proves that the symbol found afterwards
    // came from the file.
    symbols()->removeEmbeddedSymbols();
    ASSERT_EQ(symbols()->findSymbol(url), nullptr);
    ASSERT_TRUE(document()->loadFromFile(path("plan.hom")));
    DxfSymbol* again = symbols()->findSymbol(url);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->boundingBox().min, box.min);
    EXPECT_EQ(again->boundingBox().max, box.max);
}

TEST_F(HomeDocumentSymbolsTest, RefusedFileLeavesTheSymbolLibraryUnchanged)
{
    symbols()->addEmbedded(fixturePath("every_kind.dxf"));
    // This is a copy of the pointer list, so the later comparison catches entries that were added,
    // removed or reordered.
    const std::vector<SymbolDefine*> before = symbols()->symbols();
    const QByteArray embedded = "<embedSymbols><SymbolDefine title=\"x\"><DxfSymbol symbolUrl=\"embed:x\"/>"
                                "</SymbolDefine></embedSymbols>";
    // The document opens a hundred a elements and never closes them.
    QByteArray deep = "<HomeDocument><entities/>" + embedded;
    for (int i = 0; i < 100; ++i)
        deep += "<a>";
    // Every file carries a well-formed embedSymbols section, so any loader that took symbols in
    // before refusing the file would change the library.
    const QByteArray files[] = {
        "<HomeDocument>" + embedded + "</HomeDocument>",                    // no entities
        "<HomeDocument><entities/>" + embedded,                             // unfinished
        deep,
        "<HomeWall><entities/>" + embedded + "</HomeWall>",                 // other root
    };
    for (const QByteArray& bytes : files) {
        ASSERT_TRUE(writeTextFile(path("bad.hom"), bytes));
        // This absorbs the Qt warnings that each refusal logs.
        ExpectedQtMessages expected;
        EXPECT_FALSE(document()->loadFromFile(path("bad.hom"))) << bytes.left(60).constData();
        EXPECT_EQ(symbols()->symbols(), before);
        EXPECT_TRUE(document()->entities().empty());
    }
}

} // namespace

namespace {

// The seed was enciphered by another DES implementation with the built-in key.
TEST_F(HomeDocumentSymbolsTest, SeedPlanEncipheredElsewhereLoads)
{
    ASSERT_TRUE(document()->loadFromFile(QStringLiteral(KAVUDOR_SOURCE_DIR "/fuzz/hom_corpus/room_enciphered.hom")));
    ASSERT_EQ(document()->entities().size(), 6u);
    // The cast relies on the saved order: the first entity in this seed is a wall.
    auto* first = static_cast<HomeWall*>(document()->entities()[0]);
    EXPECT_EQ(first->links().size(), 3u);
    EXPECT_EQ(first->attachments().size(), 4u);
    EXPECT_NE(symbols()->findSymbol(QStringLiteral("embed:{00000000-0000-0000-0000-000000000001}_chair.dxf")), nullptr);
    // The document is cleared so that the second file's entities are counted against an empty
    // document.
    document()->clear();

    ASSERT_TRUE(document()->loadFromFile(QStringLiteral(KAVUDOR_SOURCE_DIR "/fuzz/hom_corpus/furnished.hom")));
    const auto& entities = document()->entities();
    ASSERT_EQ(entities.size(), 10u);
    // Each object's symbol is matched to the library entry whose URL the file stores: the embedded
    // chair for one object, the shipped sofa for the other.
    EXPECT_EQ(static_cast<HomeObject*>(entities[6])->symbol(),
              symbols()->findSymbol(QStringLiteral("embed:{00000000-0000-0000-0000-000000000001}_chair.dxf")));
    EXPECT_EQ(static_cast<HomeObject*>(entities[7])->symbol(), builtIn("sofa.dxf"));
    EXPECT_EQ(entities[8]->typeId(), TypeHomePillar);
    EXPECT_EQ(static_cast<HomeText*>(entities[9])->text(), QStringLiteral("客厅\nliving & <dining>"));
}

} // namespace

namespace {

// Builds a wall from two points and a direction, then hands it to the document.
HomeWall* addWall(HomeDocument* document, Vec2 p1, Vec2 p2, int direction)
{
    auto* wall = new HomeWall();
    wall->setDirection(direction);
    wall->setPosition1(p1, true);
    wall->setPosition2(p2);
    document->addEntity(wall);
    return wall;
}

TEST_F(HomeDocumentSymbolsTest, FullPlanRoundTrip)
{
    HomeWall* a = addWall(document(), Vec2(0, 0), Vec2(5, 0), HomeWall::Horizontal);
    // An inactive wall is not saveable: seven entities are added, but only six are saved and come
    // back.
    addWall(document(), Vec2(8, 8), Vec2(8, 9), HomeWall::Vertical)->setActive(false); // an undone wall
    HomeWall* b = addWall(document(), Vec2(5, 0), Vec2(5, 4), HomeWall::Vertical);
    // Joins end 1 of wall a to end 0 of wall b. After loading, a2 must hold exactly this one link,
    // aimed at b2.
    HomeWall::linkTo(a, 1, b, 0);
    auto* door = new HomeDoor();
    a->addAttachment(door);
    door->setPosition(1.0f);
    door->setOpenType(2);
    auto* window = new HomeWindow();
    b->addAttachment(window);
    window->setPosition(1.5f);
    window->setOffset(0.25f);

    DxfSymbol* imported = symbols()->addEmbedded(fixturePath("every_kind.dxf"))->dxfSymbol();
    const QString importedUrl = imported->url();
    auto* chair = new HomeObject(imported);
    chair->setPosition(Vec2(2, 2));
    chair->setRotation(30);
    // Rotation and a non-uniform scale check that an object's float properties survive the file.
    chair->setScale(Vec2(1.5f, 0.5f));
    document()->addEntity(chair);
    auto* sofa = new HomeObject(builtIn("sofa.dxf"));
    sofa->setPosition(Vec2(3, 1));
    document()->addEntity(sofa);
    auto* pillar = new HomePillar();
    pillar->setPosition(Vec2(4, 3));
    pillar->setSize(Vec2(0.4f, 0.6f));
    document()->addEntity(pillar);
    auto* text = new HomeText();
    // A newline, an ampersand, angle brackets and quotes all have to be escaped and restored by
    // the file format.
    text->setText(QStringLiteral("客厅\nliving & <dining> \"room\""));
    text->setPosition(Vec2(1, 3));
    document()->addEntity(text);

    ASSERT_TRUE(document()->saveToFile(path("plan.hom")));
    std::vector<std::string> before;
    // Only saveable entities are recorded beforehand, while every loaded entity is recorded
    // afterwards, so an extra or missing entity breaks the equality.
    for (HomeEntityBase* entity : document()->entities())
        if (HomeDocument::isSaveable(entity))
            before.push_back(elementText(entity));
    document()->clear();
    // Dropping the embedded symbols means the chair's symbol can only come back from the saved
    // file.
    symbols()->removeEmbeddedSymbols();

    ASSERT_TRUE(document()->loadFromFile(path("plan.hom")));
    std::vector<std::string> after;
    for (HomeEntityBase* entity : document()->entities())
        after.push_back(elementText(entity));
    EXPECT_EQ(after, before) << "same entities in the same order with the same properties, joints and openings";
    const auto& loaded = document()->entities();
    ASSERT_EQ(loaded.size(), 6u);
    auto* a2 = static_cast<HomeWall*>(loaded[0]);
    auto* b2 = static_cast<HomeWall*>(loaded[1]);
    ASSERT_EQ(a2->links().size(), 1u);
    EXPECT_EQ(a2->links()[0]->target, b2);
    EXPECT_EQ(static_cast<HomeObject*>(loaded[2])->symbol(), symbols()->findSymbol(importedUrl))
        << "the imported symbol came back with the file";
    EXPECT_NE(symbols()->findSymbol(importedUrl), nullptr);
    EXPECT_EQ(static_cast<HomeObject*>(loaded[3])->symbol(), builtIn("sofa.dxf"));
    EXPECT_EQ(static_cast<HomeText*>(loaded[5])->text(), QStringLiteral("客厅\nliving & <dining> \"room\""));
}

} // namespace
