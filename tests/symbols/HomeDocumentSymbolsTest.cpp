#include "SymbolPlanFixture.h"
#include "SymbolTestFiles.h"

#include "model/HomeWall.h"
#include "symbols/DxfSymbol.h"
#include "symbols/SymbolDefine.h"

#include "support/QtMessageGuard.h"

#include <QTemporaryDir>

namespace {

class HomeDocumentSymbolsTest : public SymbolPlanFixture
{
protected:
    QString path(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_folder;
};

TEST_F(HomeDocumentSymbolsTest, ImportedSymbolsTravelInsideTheFile)
{
    SymbolDefine* entry = symbols()->addEmbedded(fixturePath("every_kind.dxf"));
    const QString url = entry->dxfSymbol()->url();
    const BoundingBox2D box = entry->dxfSymbol()->boundingBox();
    ASSERT_TRUE(document()->saveToFile(path("plan.hom")));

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
    const std::vector<SymbolDefine*> before = symbols()->symbols();
    const QByteArray embedded = "<embedSymbols><SymbolDefine title=\"x\"><DxfSymbol symbolUrl=\"embed:x\"/>"
                                "</SymbolDefine></embedSymbols>";
    QByteArray deep = "<HomeDocument><entities/>" + embedded;
    for (int i = 0; i < 100; ++i)
        deep += "<a>";
    const QByteArray files[] = {
        "<HomeDocument>" + embedded + "</HomeDocument>",                    // no entities
        "<HomeDocument><entities/>" + embedded,                             // unfinished
        deep,
        "<HomeWall><entities/>" + embedded + "</HomeWall>",                 // other root
    };
    for (const QByteArray& bytes : files) {
        ASSERT_TRUE(writeTextFile(path("bad.hom"), bytes));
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
    auto* first = static_cast<HomeWall*>(document()->entities()[0]);
    EXPECT_EQ(first->links().size(), 3u);
    EXPECT_EQ(first->attachments().size(), 4u);
    EXPECT_NE(symbols()->findSymbol(QStringLiteral("embed:{00000000-0000-0000-0000-000000000001}_chair.dxf")), nullptr);
}

} // namespace
