/*
 * Tests ISymbolManager, the symbol library. Built from a program folder, it reads
 * innersymbol/config.xml, lists each SymbolDefine in order and loads its drawing. addEmbedded
 * imports DXF files under fresh embed URLs. saveEmbeddedSymbols and loadEmbeddedSymbols carry
 * embedded entries inside a document. removeSymbol, removeEmbeddedSymbols and destruction destroy
 * entries, while the currentSymbolChanged and symbolsChanged signals report each change. The
 * fixture builds a temporary program folder and captures what construction prints to stdout. A
 * last test loads the shipped library and renders every icon.
 */
#include "SymbolTestFiles.h"
#include "support/QtMessageGuard.h"

#include "model/WeakRef.h"
#include "symbols/DfxDataClass.h"
#include "symbols/DxfSymbol.h"
#include "symbols/ISymbolManager.h"
#include "symbols/SymbolDefine.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <rapidxml/rapidxml_print.hpp>

#include <gtest/gtest.h>

#include <iterator>

namespace {

// A program folder with a three-entry library: a drawing, a missing file, and an
// entry that calls itself embedded.
class ISymbolManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The other element between the entries is not a SymbolDefine, and the test below shows it
        // is skipped, leaving three entries. missing.dxf is left uncreated on purpose.
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("innersymbol")));
        QFile::copy(fixturePath("every_kind.dxf"), folder() + "/innersymbol/a.dxf");
        QFile::copy(fixturePath("old_polyline.dxf"), folder() + "/innersymbol/c.dxf");
        writeConfig("<symbols>"
                    "<SymbolDefine title=\"椅子\" file=\"a.dxf\" iconScale=\"0.5\" isEmbed=\"0\"/>"
                    "<other/>"
                    "<SymbolDefine title=\"缺失\" file=\"missing.dxf\" iconScale=\"1\" isEmbed=\"0\"/>"
                    "<SymbolDefine title=\"嵌入\" file=\"c.dxf\" iconScale=\"1\" isEmbed=\"1\"/>"
                    "</symbols>");
    }

    QString folder() const { return m_dir.path(); }
    void writeConfig(const QByteArray& text) { ASSERT_TRUE(writeTextFile(folder() + "/innersymbol/config.xml", text)); }

    // Only construction is captured, because construction is where unreadable drawings are
    // reported. The output is kept in m_stdout for checking.
    std::unique_ptr<ISymbolManager> makeManager()
    {
        testing::internal::CaptureStdout();
        auto manager = std::make_unique<ISymbolManager>(folder());
        m_stdout = testing::internal::GetCapturedStdout();
        return manager;
    }

    QTemporaryDir m_dir;
    std::string m_stdout;
};

QStringList urlsOf(const ISymbolManager& m)
{
    QStringList urls;
    for (SymbolDefine* e : m.symbols())
        urls << e->dxfSymbol()->url();
    return urls;
}

// The saved entries are appended under an embedSymbols element allocated from the same document,
// which is the element loadEmbeddedSymbols later takes.
std::string savedEmbedded(const ISymbolManager& m)
{
    XmlDocument document;
    XmlNode* node = document.allocate_node(rapidxml::node_element, "embedSymbols");
    document.append_node(node);
    m.saveEmbeddedSymbols(node, &document);
    std::string text;
    rapidxml::print(std::back_inserter(text), document, rapidxml::print_no_indenting);
    return text;
}

TEST_F(ISymbolManagerTest, ReadsTheSystemLibraryInOrder)
{
    auto m = makeManager();
    ASSERT_EQ(m->symbols().size(), 3u);
    EXPECT_EQ(urlsOf(*m), QStringList({"/innersymbol/a.dxf", "/innersymbol/missing.dxf", "/innersymbol/c.dxf"}));
    EXPECT_EQ(m->symbols()[0]->title(), QStringLiteral("椅子"));
    EXPECT_FLOAT_EQ(m->symbols()[0]->iconScale(), 0.5f);
    EXPECT_TRUE(m->symbols()[2]->isEmbed());
    // Before anything is chosen, the current symbol is the first entry's drawing.
    EXPECT_EQ(m->currentSymbol(), m->symbols()[0]->dxfSymbol());
    EXPECT_EQ(m->symbols()[0]->dxfSymbol()->data().lines.size(), 1u);
    // the missing drawing keeps its entry, empty, and says so
    EXPECT_TRUE(m->symbols()[1]->dxfSymbol()->boundingBox().isEmpty());
    // The output must be exactly one line, naming the full path of the missing file.
    EXPECT_EQ(m_stdout, (folder() + "/innersymbol/missing.dxf could not be opened.\n").toStdString());
}

TEST_F(ISymbolManagerTest, BrokenConfigGivesAnEmptyLibrary)
{
    // The four configs are: an unfinished tag, the wrong root, no text at all, and an empty root.
    // Each one leaves the library empty and the current symbol null.
    const QByteArray configs[] = {"<symbols><SymbolDefine title=\"x\"", "<other/>", "", "<symbols/>"};
    for (const QByteArray& config : configs) {
        writeConfig(config);
        ExpectedQtMessages expected;
        auto m = makeManager();
        EXPECT_TRUE(m->symbols().empty()) << config.constData();
        EXPECT_EQ(m->currentSymbol(), nullptr);
    }
    QFile::remove(folder() + "/innersymbol/config.xml");
    ExpectedQtMessages expected;
    auto m = makeManager();
    EXPECT_TRUE(m->symbols().empty());
    // A config file that is not there at all is reported in exactly one Qt message.
    EXPECT_EQ(expected.messages().size(), 1);
}

// The parser recurses once per level: a config nested this deep would overflow the stack.
TEST_F(ISymbolManagerTest, DeeplyNestedConfigIsRefused)
{
    // The nesting depth is far beyond what a recursive parser's stack can hold, yet refusing the
    // file must log just one message.
    const int depth = 100000;
    writeConfig("<symbols>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) + "</symbols>");
    ExpectedQtMessages expected;
    auto m = makeManager();
    EXPECT_TRUE(m->symbols().empty());
    EXPECT_EQ(m->currentSymbol(), nullptr);
    EXPECT_EQ(expected.messages().size(), 1);
}

TEST_F(ISymbolManagerTest, AddEmbedded)
{
    auto m = makeManager();
    const QString chair = folder() + "/chair.old.dxf";
    QFile::copy(fixturePath("every_kind.dxf"), chair);
    SymbolDefine* first = m->addEmbedded(chair);
    // Importing the same file twice adds two entries with the same title but different URLs.
    SymbolDefine* second = m->addEmbedded(chair);
    ASSERT_EQ(m->symbols().size(), 5u);
    EXPECT_EQ(m->symbols()[3], first);
    EXPECT_TRUE(first->isEmbed());
    // The title is the file name before its first dot: chair.old.dxf becomes chair.
    EXPECT_EQ(first->title(), QStringLiteral("chair"));
    EXPECT_EQ(first->file(), chair);
    EXPECT_EQ(second->title(), first->title());
    EXPECT_NE(second->dxfSymbol()->url(), first->dxfSymbol()->url());
    // The URL is embed: followed by a 36-character braced UUID, an underscore, the title and .dxf.
    const QRegularExpression form(QStringLiteral("^embed:\\{[0-9a-f-]{36}\\}_chair\\.dxf$"));
    EXPECT_TRUE(form.match(first->dxfSymbol()->url()).hasMatch()) << first->dxfSymbol()->url().toStdString();

    // every_kind.dxf is 730 mm tall (y from -380 to 350)
    EXPECT_NEAR(first->iconScale(), 730.0 / 2000, 1e-4);
    // big.dxf holds one LINE from (0, 0) to (2500, 0), longer than the 2000 used above, and its
    // icon scale comes out as exactly 1.
    QTemporaryDir other;
    ASSERT_TRUE(writeTextFile(other.filePath("big.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n2500\n21\n0\n0\nENDSEC\n0\nEOF\n"));
    EXPECT_FLOAT_EQ(m->addEmbedded(other.filePath("big.dxf"))->iconScale(), 1.0f);
}

// An import that gives no drawing adds nothing and says why; a built-in symbol that
// cannot be read stays listed, empty.
TEST_F(ISymbolManagerTest, AFileThatGivesNoDrawingIsNotImported)
{
    auto m = makeManager();
    QTemporaryDir other;
    ASSERT_TRUE(writeTextFile(other.filePath("text.dxf"), "no groups here\n"));
    ASSERT_TRUE(writeTextFile(other.filePath("point.dxf"), dxfWithEntities(dxfLine("5", "5", "5", "5"))));
    ASSERT_TRUE(writeTextFile(other.filePath("points.dxf"),
                              dxfWithEntities(dxfLine("0", "0", "0", "0") + dxfLine("5", "5", "5", "5"))));
    ASSERT_TRUE(writeTextFile(other.filePath("dots.dxf"),
                              dxfWithEntities(dxfCircle("0", "0", "0") + dxfCircle("5", "5", "0"))));
    using Refusal = ISymbolManager::ImportRefusal;
    // Each row gives the refusal expected for one file. Unreadable covers a missing file and text
    // with no group pairs. NothingToDraw covers a file with blocks only, a zero-length line,
    // separate points and zero-radius circles. The CRLF file is accepted.
    const std::pair<QString, Refusal> rows[] = {
        {other.filePath("gone.dxf"), Refusal::Unreadable},
        {other.filePath("text.dxf"), Refusal::Unreadable},
        {fixturePath("blocks_only.dxf"), Refusal::NothingToDraw},
        // a line of no length has no extent to draw or scale an icon by
        {other.filePath("point.dxf"), Refusal::NothingToDraw},
        // nor do such points far apart, or circles of no radius
        {other.filePath("points.dxf"), Refusal::NothingToDraw},
        {other.filePath("dots.dxf"), Refusal::NothingToDraw},
        {fixturePath("crlf.dxf"), Refusal::None},
    };
    for (const auto& [file, expected] : rows) {
        const std::size_t before = m->symbols().size();
        // The refusal starts as None, so the check sees whatever addEmbedded writes into it.
        Refusal refusal = Refusal::None;
        testing::internal::CaptureStdout();
        SymbolDefine* entry = m->addEmbedded(file, &refusal);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(refusal, expected) << file.toStdString();
        EXPECT_EQ(entry != nullptr, expected == Refusal::None) << file.toStdString();
        // The library grows by exactly one entry on success and stays the same on refusal.
        EXPECT_EQ(m->symbols().size(), before + (entry ? 1 : 0)) << file.toStdString();
    }
    ASSERT_GE(m->symbols().size(), 2u);
    EXPECT_EQ(m->symbols()[1]->title(), QStringLiteral(u"缺失")) << "the unreadable built-in symbol stays";
    EXPECT_FALSE(m->symbols()[1]->dxfSymbol()->hasDrawing());
}

TEST_F(ISymbolManagerTest, SignalsAndCurrentSymbol)
{
    auto m = makeManager();
    int symbolsChanged = 0;
    std::vector<DxfSymbol*> currents;
    m->symbolsChanged.connectFunction([&] { ++symbolsChanged; });
    m->currentSymbolChanged.connectFunction([&](DxfSymbol* s) { currents.push_back(s); });

    DxfSymbol* second = m->symbols()[1]->dxfSymbol();
    m->setCurrentSymbol(second);
    m->setCurrentSymbol(second);
    // Setting the same symbol twice signals twice: nothing filters out repeats.
    EXPECT_EQ(currents, std::vector<DxfSymbol*>({second, second}));

    SymbolDefine* imported = m->addEmbedded(fixturePath("every_kind.dxf"));
    // addEmbedded does not emit symbolsChanged.
    EXPECT_EQ(symbolsChanged, 0);
    m->setCurrentSymbol(imported->dxfSymbol());
    currents.clear();

    // New: the embedded entries go, the one from config.xml with them, and the current one is cleared
    m->loadEmbeddedSymbols(nullptr);
    // loadEmbeddedSymbols(nullptr) emits symbolsChanged once, even though it removes two entries.
    EXPECT_EQ(symbolsChanged, 1);
    EXPECT_EQ(currents, std::vector<DxfSymbol*>({nullptr}));
    EXPECT_EQ(m->currentSymbol(), nullptr);
    EXPECT_EQ(urlsOf(*m), QStringList({"/innersymbol/a.dxf", "/innersymbol/missing.dxf"}));
}

// A listener that keeps the current symbol must not be left holding a destroyed one.
TEST_F(ISymbolManagerTest, RemovingEmbeddedSymbolsTellsListenersOfTheCurrentOne)
{
    auto m = makeManager();
    DxfSymbol* cached = m->currentSymbol();
    std::vector<DxfSymbol*> currents;
    size_t listedAtSignal = 0;
    m->currentSymbolChanged.connectFunction([&](DxfSymbol* s) {
        cached = s;
        currents.push_back(s);
        listedAtSignal = m->symbols().size();
    });

    // the current symbol is not embedded: it stays, and nothing is said
    m->addEmbedded(fixturePath("every_kind.dxf"));
    // The current symbol is the first config entry, which is not embedded, so removing embedded
    // entries leaves it in place and sends no signal.
    m->removeEmbeddedSymbols();
    EXPECT_TRUE(currents.empty());
    EXPECT_EQ(cached, m->symbols()[0]->dxfSymbol());

    SymbolDefine* imported = m->addEmbedded(fixturePath("every_kind.dxf"));
    m->setCurrentSymbol(imported->dxfSymbol());
    WeakRef placed;
    placed.assign(imported->dxfSymbol());
    currents.clear();
    m->removeEmbeddedSymbols();
    EXPECT_EQ(currents, std::vector<DxfSymbol*>({nullptr}));
    EXPECT_EQ(cached, nullptr);
    // At signal time only the two non-embedded config entries are still listed. The c.dxf entry
    // and the import are already gone.
    EXPECT_EQ(listedAtSignal, 2u) << "as removeSymbol: the entries are unlisted before the signal";
    // Destroying the symbol clears the WeakRef that points to it.
    EXPECT_EQ(placed.get(), nullptr);
}

TEST_F(ISymbolManagerTest, RemoveSymbol)
{
    auto m = makeManager();
    std::vector<DxfSymbol*> currents;
    m->currentSymbolChanged.connectFunction([&](DxfSymbol* s) { currents.push_back(s); });
    SymbolDefine* first = m->symbols()[0];
    WeakRef placed;
    placed.assign(first->dxfSymbol());
    int destroyed = 0;
    first->destroyed.connectFunction([&](EntityBase*) { ++destroyed; });

    // Removing the current entry signals null once, destroys the entry once, clears WeakRefs to
    // its drawing and shrinks the list from three to two.
    m->removeSymbol(first);
    EXPECT_EQ(currents, std::vector<DxfSymbol*>({nullptr}));
    EXPECT_EQ(m->currentSymbol(), nullptr);
    EXPECT_EQ(placed.get(), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(m->symbols().size(), 2u);

    m->removeSymbol(first); // no longer listed: nothing happens
    EXPECT_EQ(m->symbols().size(), 2u);
    m->removeSymbol(m->symbols()[0]); // not current: no signal
    EXPECT_EQ(currents.size(), 1u);
}

TEST_F(ISymbolManagerTest, ADroppedManagerDestroysItsEntries)
{
    auto m = makeManager();
    m->addEmbedded(fixturePath("every_kind.dxf"));
    std::vector<WeakRef> placed(m->symbols().size());
    for (std::size_t i = 0; i < placed.size(); ++i)
        placed[i].assign(m->symbols()[i]->dxfSymbol());
    int destroyed = 0;
    for (SymbolDefine* entry : m->symbols())
        entry->destroyed.connectFunction([&](EntityBase*) { ++destroyed; });

    m.reset();
    // The four entries are the three from config.xml plus one import.
    EXPECT_EQ(destroyed, 4) << "system and embedded entries alike";
    for (const WeakRef& symbol : placed)
        EXPECT_EQ(symbol.get(), nullptr);
}

TEST_F(ISymbolManagerTest, FindSymbolTakesTheFirstExactUrl)
{
    auto m = makeManager();
    SymbolDefine* imported = m->addEmbedded(fixturePath("every_kind.dxf"));
    EXPECT_EQ(m->findSymbol(imported->dxfSymbol()->url()), imported->dxfSymbol());
    // After the rename, two entries share this URL, and findSymbol returns the one earlier in the
    // list.
    imported->dxfSymbol()->setUrl(QStringLiteral("/innersymbol/a.dxf"));
    EXPECT_EQ(m->findSymbol(QStringLiteral("/innersymbol/a.dxf")), m->symbols()[0]->dxfSymbol());
    // Matching is exact and case-sensitive, and an empty URL finds nothing.
    EXPECT_EQ(m->findSymbol(QStringLiteral("/innersymbol/A.dxf")), nullptr);
    EXPECT_EQ(m->findSymbol(QString()), nullptr);
}

TEST_F(ISymbolManagerTest, EmbeddedSymbolsTravelWithTheDocument)
{
    auto m = makeManager();
    SymbolDefine* chair = m->addEmbedded(fixturePath("every_kind.dxf"));
    SymbolDefine* poly = m->addEmbedded(fixturePath("old_polyline_after_lwpolyline.dxf"));
    std::string saved = savedEmbedded(*m);
    // the entry config.xml calls embedded is saved too, first in library order
    EXPECT_EQ(saved.find("<embedSymbols><SymbolDefine title=\"嵌入\" file=\"c.dxf\" iconScale=\"1.000000000000\" "
                         "isEmbed=\"1\"><DxfSymbol symbolUrl=\"/innersymbol/c.dxf\">"),
              0u);

    auto other = makeManager();
    int changed = 0;
    other->symbolsChanged.connectFunction([&] { ++changed; });
    XmlDocument document;
    document.parse<0>(saved.data());
    other->loadEmbeddedSymbols(document.first_node("embedSymbols"));
    EXPECT_EQ(changed, 1);
    // The other manager has its own embedded c.dxf entry. Loading drops it first, as New does,
    // then appends the three saved entries, leaving two system entries plus three.
    ASSERT_EQ(other->symbols().size(), 5u);
    EXPECT_EQ(urlsOf(*other).mid(2), QStringList({"/innersymbol/c.dxf", chair->dxfSymbol()->url(),
                                                  poly->dxfSymbol()->url()}));
    const SymbolDefine* chairCopy = other->symbols()[3];
    EXPECT_EQ(chairCopy->title(), chair->title());
    EXPECT_TRUE(chairCopy->isEmbed());
    EXPECT_FLOAT_EQ(chairCopy->iconScale(), chair->iconScale());
    EXPECT_EQ(chairCopy->dxfSymbol()->boundingBox().max, chair->dxfSymbol()->boundingBox().max);
    const DfxDataClass& polyCopy = other->symbols()[4]->dxfSymbol()->data();
    ASSERT_EQ(polyCopy.vertexLists.size(), 2u);
    // The second polyline keeps all three vertices, and its stored number agrees with that count.
    EXPECT_EQ(polyCopy.vertexLists[1].size(), 3u); // every vertex of the old-style POLYLINE survives
    EXPECT_EQ(polyCopy.polylines[1].number, 3u);
}

TEST_F(ISymbolManagerTest, EmbeddedEntriesWithoutADrawingAreSkipped)
{
    auto m = makeManager();
    std::string text = "<embedSymbols><SymbolDefine title=\"a\"/><x title=\"b\" isEmbed=\"0\"><DxfSymbol symbolUrl=\"u\"/></x>"
                       "</embedSymbols>";
    XmlDocument document;
    document.parse<0>(text.data());
    m->loadEmbeddedSymbols(document.first_node());
    // The SymbolDefine with no DxfSymbol child is skipped. The x element is read despite its name,
    // and the config's embedded c.dxf entry is dropped, giving 2 + 1 entries.
    ASSERT_EQ(m->symbols().size(), 3u);
    EXPECT_EQ(m->symbols()[2]->title(), QStringLiteral("b"));
    EXPECT_TRUE(m->symbols()[2]->isEmbed()); // it came with a document, so New drops it
    m->loadEmbeddedSymbols(nullptr);
    // The loaded entry counts as embedded, so clearing removes it as well.
    EXPECT_EQ(m->symbols().size(), 2u);
}

TEST(ShippedSymbolLibraryTest, EverySymbolLoadsAndDrawsItsIcon)
{
    testing::internal::CaptureStdout();
    // Reads the library that the build places under the app folder.
    ISymbolManager m(QStringLiteral(KAVUDOR_BINARY_DIR "/app"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("could not be opened"), std::string::npos) << out;
    ASSERT_GE(m.symbols().size(), 15u);
    EXPECT_EQ(m.currentSymbol(), m.symbols()[0]->dxfSymbol());
    for (SymbolDefine* entry : m.symbols()) {
        const std::string title = entry->title().toStdString();
        EXPECT_FALSE(entry->isEmbed()) << title;
        EXPECT_FALSE(entry->title().isEmpty());
        EXPECT_GT(entry->iconScale(), 0.0f) << title;
        // Each entry's URL is /innersymbol/ followed by its file name.
        EXPECT_EQ(entry->dxfSymbol()->url(), "/innersymbol/" + entry->file());
        // Each icon is rendered on a flat 48, 48, 48 background. The count that follows treats
        // every pixel of any other colour as drawn.
        QImage icon(96, 96, QImage::Format_RGB32);
        icon.fill(QColor(48, 48, 48));
        {
            QPainter p(&icon);
            p.setRenderHint(QPainter::Antialiasing);
            entry->dxfSymbol()->renderPreview(&p, 96, 6, entry->iconScale());
        }
        int drawn = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
                drawn += icon.pixelColor(x, y) != QColor(48, 48, 48);
        // More than 40 drawn pixels show that the symbol put visible strokes into its icon.
        EXPECT_GT(drawn, 40) << title;
    }
}

} // namespace
