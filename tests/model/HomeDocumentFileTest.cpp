/*
 * Checks that a home document saves to disk and loads back, and which files the loader refuses. A
 * saved file is enciphered XML padded to a multiple of eight bytes. plainText deciphers it with
 * the current file key and cuts it at the first zero byte, so the tests can inspect the XML text.
 * The tests cover save ids that follow list indexes, round trips of walls with their joints and
 * openings, plain unenciphered files, and whitespace in attribute values. Tables of bad or extreme
 * files check that the document and the scene index stay consistent and every number stays finite.
 * Each test writes into its own QTemporaryDir through path().
 */
#include "PlanFixture.h"
#include "support/ElementText.h"

#include "model/DesCrypt.h"
#include "model/HomeDoor.h"
#include "model/HomeText.h"
#include "model/HomeWindow.h"
#include "model/WallAttachment.h"
#include "model/XmlPrinter.h"

#include "support/QtMessageGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <rapidxml/rapidxml_print.hpp>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <iterator>
#include <string>

using namespace plantest;

namespace {

// A file that cannot be opened gives an empty array, so to callers a missing file looks like an
// empty one.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing ASSERT inside this void helper returns only from the helper, not from the calling
// test, so the test goes on and its later expectations report the damage.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The XML text of a saved file, up to the padding.
QByteArray plainText(const QString& path)
{
    // Passing false deciphers; the tests pass true to encipher. The text comes back with the zero
    // bytes that filled its last block.
    const QByteArray text = desCryptBytes(readBytes(path), HomeDocument::fileKey(), false);
    // With no zero byte in the text, end is -1 and the whole deciphered text is returned.
    const qsizetype end = text.indexOf('\0');
    return end < 0 ? text : text.left(end);
}

// Every test writes into folder, a fresh temporary directory that is removed with the fixture, so
// file names can repeat across tests without clashing.
class HomeDocumentFileTest : public PlanFixture
{
protected:
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder;
};

// Only active entities are written, but each one's saveId is its place in the document's list.
// Here the list is a, an inactive wall, c, d, so the ids written are 0, 2 and 3, and links name
// their target by that index.
TEST_F(HomeDocumentFileTest, SaveIdsAreListIndexesWithGapsForUnsavedEntities)
{
    HomeWall* a = addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    // The inactive wall holds index 1 in the list, which leaves the gap in the saved ids.
    addWall(Vec2(9, 9), Vec2(9, 12), HomeWall::Vertical)->setActive(false);
    HomeWall* c = addWall(Vec2(4, 0), Vec2(4, 3), HomeWall::Vertical);
    HomeWall* d = addWall(Vec2(4, 3), Vec2(0, 3), HomeWall::Horizontal);
    HomeWall::linkTo(a, 1, c, 0);
    HomeWall::linkTo(c, 1, d, 0);

    ASSERT_TRUE(document()->saveToFile(path("gap.hom")));
    const QByteArray text = plainText(path("gap.hom"));
    EXPECT_TRUE(text.startsWith("<HomeDocument>\n\t<entities>\n\t\t<HomeWall saveId=\"0\"")) << text.constData();
    EXPECT_FALSE(text.contains("saveId=\"1\"")) << "the undone wall is not written";
    EXPECT_TRUE(text.contains("<HomeWall saveId=\"2\"")) << text.constData();
    EXPECT_TRUE(text.contains("<HomeWall saveId=\"3\"")) << text.constData();
    EXPECT_TRUE(text.contains("targetId=\"2\"")) << "a's joint names c by its index";
    EXPECT_TRUE(text.contains("\t<embedSymbols/>\n</HomeDocument>"));
    // The cipher works in eight-byte blocks, so the file length is padded up to a multiple of 8.
    EXPECT_EQ(readBytes(path("gap.hom")).size() % 8, 0);
}

TEST_F(HomeDocumentFileTest, EmptyDocumentWritesEmptyElements)
{
    ASSERT_TRUE(document()->saveToFile(path("empty.hom")));
    // An empty entities element is self-closed, and the exact text includes the two closing
    // newlines.
    EXPECT_EQ(plainText(path("empty.hom")), "<HomeDocument>\n\t<entities/>\n\t<embedSymbols/>\n</HomeDocument>\n\n");
    ASSERT_TRUE(document()->loadFromFile(path("empty.hom")));
    EXPECT_TRUE(document()->entities().empty());
}

// Saves a plan that mixes inactive entities, joints at several components, a free-angle wall with
// a z offset that is hidden, and openings. It then compares each loaded entity's element text with
// the text of the saveable entities from before the save.
TEST_F(HomeDocumentFileTest, RoundTripGivesBackEntitiesJointsAndOpenings)
{
    HomeWall* a = addWall(Vec2(0, 0), Vec2(5, 0), HomeWall::Horizontal, 0.24f);
    a->setOffset(0.04f);
    // This inactive wall is not saved, so after loading only four walls remain.
    addWall(Vec2(7, 7), Vec2(7, 9), HomeWall::Vertical)->setActive(false);
    HomeWall* b = addWall(Vec2(5, 0), Vec2(5, 4), HomeWall::Vertical);
    HomeWall* c = addWall(Vec2(2, 0), Vec2(2, 4), HomeWall::Vertical, 0.12f);
    HomeWall* free = addWall(Vec2(5, 4), Vec2(8, 6), HomeWall::FreeAngle);
    HomeWall::linkTo(a, 1, b, 0);
    HomeWall::linkTo(c, 0, a, 2);
    HomeWall::linkTo(b, 1, free, 0);
    free->setZOffset(0.5f);
    free->setVisible(false);
    // Each of the four doors gets its own position, door type 0 to 3 and open type 3 to 0, so a
    // mixed-up order of the read-back doors would show in the element text.
    for (int kind = 0; kind < 4; ++kind) {
        auto* door = new HomeDoor();
        b->addAttachment(door);
        door->setPosition(0.9f * float(kind));
        door->setDoorType(kind);
        door->setOpenType(3 - kind);
    }
    auto* bay = new HomeWindow();
    a->addAttachment(bay);
    bay->setPosition(2.5f);
    bay->setOffset(0.3f);
    // An inactive window is left out of the save, as the count at the end checks.
    auto* deleted = new HomeWindow();
    a->addAttachment(deleted);
    deleted->setActive(false);

    ASSERT_TRUE(document()->saveToFile(path("plan.hom")));
    std::vector<std::string> before;
    // Only saveable entities are collected, so the list before the save lines up one to one with
    // the loaded list.
    for (HomeEntityBase* entity : document()->entities())
        if (HomeDocument::isSaveable(entity))
            before.push_back(elementText(entity));
    document()->clear();

    ASSERT_TRUE(document()->loadFromFile(path("plan.hom")));
    std::vector<std::string> after;
    std::vector<HomeWall*> walls;
    for (HomeEntityBase* entity : document()->entities()) {
        after.push_back(elementText(entity));
        // Only walls were saved, so every loaded entity is a wall and the static_cast holds.
        walls.push_back(static_cast<HomeWall*>(entity));
        EXPECT_TRUE(entity->isActive() && !entity->isTransient());
        EXPECT_TRUE(sceneIndex()->contains(entity));
    }
    EXPECT_EQ(after, before) << "same entities in the same order, same properties, joints and openings";
    ASSERT_EQ(walls.size(), 4u);
    EXPECT_TRUE(jointsSymmetric(walls));
    // a's component 1 was joined to b and its component 2 to c. After loading, the links point at
    // the new objects walls[1] and walls[2], each at their component 0.
    EXPECT_EQ(linkRecords(walls[0]), std::vector<LinkRecord>({LinkRecord(1, walls[1], 0), LinkRecord(2, walls[2], 0)}));
    EXPECT_EQ(walls[0]->attachments().size(), 1u) << "the deleted window stayed out";
    EXPECT_EQ(walls[1]->attachments().size(), 4u);

    // The joints read back work like drawn ones.
    walls[0]->setPosition2(Vec2(6, 0));
    // Moving a's end 2 to (6,0) and updating the links at component 1 drags b's first end with it,
    // which shows the loaded joint is live.
    walls[0]->updateLinksAt(nullptr, 1);
    EXPECT_EQ(walls[1]->position1(), Vec2(6, 0));
}

// The loader accepts unenciphered XML. Here save ids are 4 and 9 rather than list indexes, and
// links are still resolved by matching targetId against saveId.
TEST_F(HomeDocumentFileTest, PlainTextFileLoadsWithoutDeciphering)
{
    writeBytes(path("plain.hom"),
               "<HomeDocument><entities>"
               "<HomeWall saveId=\"4\" position1=\"0,0\" position2=\"3,0\" direction=\"0\">"
               "<WallLink selfComponent=\"1\" targetComponent=\"0\" targetId=\"9\"/>"
               "<attachments><HomeDoor position=\"1\" width=\"0.9\" doorType=\"2\"/></attachments></HomeWall>"
               "<HomeWall saveId=\"9\" position1=\"3,0\" position2=\"3,2\" direction=\"1\">"
               "<WallLink selfComponent=\"0\" targetComponent=\"1\" targetId=\"4\"/></HomeWall>"
               "</entities></HomeDocument>");
    ASSERT_TRUE(document()->loadFromFile(path("plain.hom")));
    ASSERT_EQ(document()->entities().size(), 2u);
    auto* a = static_cast<HomeWall*>(document()->entities()[0]);
    auto* b = static_cast<HomeWall*>(document()->entities()[1]);
    EXPECT_EQ(linkRecords(a), std::vector<LinkRecord>{LinkRecord(1, b, 0)});
    ASSERT_EQ(a->attachments().size(), 1u);
    EXPECT_EQ(static_cast<HomeDoor*>(a->attachments()[0])->doorType(), 2);
}

// Raw line breaks and tabs in an attribute value are turned into spaces by standard XML attribute
// normalisation. The saver must write them as character references, while the non-ASCII text, the
// quotes and the ampersand still read back unchanged.
TEST_F(HomeDocumentFileTest, LineBreaksAndTabsOfATextSurviveEveryXmlReader)
{
    const QString written = QStringLiteral("客厅\n\t南窗\r\n\"quoted\" & 'single'");
    auto* text = new HomeText();
    text->setText(written);
    document()->addEntity(text);
    ASSERT_TRUE(document()->saveToFile(path("lines.hom")));
    const QByteArray xml = plainText(path("lines.hom"));
    // The newline and tab after the first word become &#10;&#9;.
    EXPECT_TRUE(xml.contains("&#10;&#9;")) << xml.constData();
    EXPECT_TRUE(xml.contains("&#13;&#10;")) << xml.constData();
    // Whitespace between elements is layout, not a value, so it stays raw.
    EXPECT_TRUE(xml.contains("<HomeDocument>\n\t<entities>\n\t\t<HomeText")) << "the layout keeps its own breaks";

    // QXmlStreamReader is an independent standard reader; if the breaks were written raw, it would
    // report them as spaces.
    QXmlStreamReader reader(xml);
    QString seen;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("HomeText"))
            seen = reader.attributes().value("text").toString();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(seen, written) << "a standard reader sees the breaks, not spaces";

    document()->clear();
    ASSERT_TRUE(document()->loadFromFile(path("lines.hom")));
    ASSERT_EQ(document()->entities().size(), 1u);
    EXPECT_EQ(static_cast<HomeText*>(document()->entities()[0])->text(), written);
}

// A file written by hand with raw breaks inside a value still loads with those breaks, so the
// loader's own reading does not normalise them to spaces.
TEST_F(HomeDocumentFileTest, ATextWrittenWithRawLineBreaksStillLoadsWithThem)
{
    writeBytes(path("raw.hom"), "<HomeDocument><entities>"
                                "<HomeText text=\"one\ntwo\tthree\" position=\"1,2\"/>"
                                "</entities></HomeDocument>");
    ASSERT_TRUE(document()->loadFromFile(path("raw.hom")));
    ASSERT_EQ(document()->entities().size(), 1u);
    EXPECT_EQ(static_cast<HomeText*>(document()->entities()[0])->text(), QStringLiteral("one\ntwo\tthree"));
}

// escapeAttributeWhitespace rewrites \n, \t and \r as character references only between the quotes
// of an attribute value. It tracks which quote character opened the value, so a double quote
// inside a single-quoted value does not end it.
TEST(XmlPrinterTest, OnlyBreaksAndTabsInsideQuotedValuesBecomeReferences)
{
    const struct
    {
        const char* printed;
        const char* written;
    } cases[] = {
        {"<a v=\"x\ny\"/>\n", "<a v=\"x&#10;y\"/>\n"},
        // A value holding a double quote is quoted with single ones.
        {"<a v='say \"hi\"\tnow' w=\"\r\"/>", "<a v='say \"hi\"&#9;now' w=\"&#13;\"/>"},
        {"<a>\n\t<b v=\"1\"/>\n</a>\n", "<a>\n\t<b v=\"1\"/>\n</a>\n"},
        // Quotes in element text open no value.
        {"<a>it's \"x\"\n<b v=\"\n\"/></a>", "<a>it's \"x\"\n<b v=\"&#10;\"/></a>"},
    };
    for (const auto& c : cases) {
        // The function edits the string in place, so each case works on a copy.
        std::string text = c.printed;
        escapeAttributeWhitespace(text);
        EXPECT_EQ(text, c.written);
    }
}

// The file key is a shared static setting. setFileKey refuses a key of the wrong length, and a
// file saved under one key fails to load under another.
TEST_F(HomeDocumentFileTest, FileKeyIsASettingWithTheBuiltInDefault)
{
    const QByteArray builtIn = HomeDocument::defaultFileKey();
    EXPECT_EQ(builtIn.size(), 8);
    EXPECT_EQ(HomeDocument::fileKey(), builtIn);
    // "short" has five bytes, so it is refused and the built-in key stays.
    EXPECT_FALSE(HomeDocument::setFileKey("short"));
    EXPECT_EQ(HomeDocument::fileKey(), builtIn);

    addWall(Vec2(0, 0), Vec2(1, 0), HomeWall::Horizontal);
    // "OtherKey" has eight bytes, so it is accepted.
    ASSERT_TRUE(HomeDocument::setFileKey("OtherKey"));
    ASSERT_TRUE(document()->saveToFile(path("other.hom")));
    document()->clear();
    ASSERT_TRUE(document()->loadFromFile(path("other.hom")));
    EXPECT_EQ(document()->entities().size(), 1u);
    document()->clear();
    // The built-in key is restored because later tests and plainText read files with
    // HomeDocument::fileKey().
    ASSERT_TRUE(HomeDocument::setFileKey(builtIn));
    // The refused load logs a message, which this object collects so it counts as expected.
    ExpectedQtMessages expected;
    EXPECT_FALSE(document()->loadFromFile(path("other.hom"))) << "another key's file is refused";
}

// What a refused file must leave: nothing in the document or the index.
struct RefusalCase
{
    const char* name;
    QByteArray bytes;
    bool loads;
    std::size_t walls;
};

// Builds an unenciphered document around the given entity elements, with the embedSymbols element
// a saved file also has.
QByteArray plainDocument(const QByteArray& entities)
{
    return "<HomeDocument><entities>" + entities + "</entities><embedSymbols/></HomeDocument>";
}

// The id serves both as saveId and as the y coordinate, so wall(1) runs from (0,1) to (4,1) and
// walls with different ids do not overlap.
QByteArray wall(int id, const QByteArray& inside = QByteArray())
{
    return "<HomeWall saveId=\"" + QByteArray::number(id) + "\" position1=\"0," + QByteArray::number(id)
        + "\" position2=\"4," + QByteArray::number(id) + "\" direction=\"0\">" + inside + "</HomeWall>";
}

// Joins component 0 of the enclosing wall to component 0 of the wall whose saveId is targetId.
QByteArray link(int targetId)
{
    return "<WallLink selfComponent=\"0\" targetComponent=\"0\" targetId=\"" + QByteArray::number(targetId) + "\"/>";
}

// Feeds a table of bad, odd and borderline files to the loader. Refused files must leave nothing
// behind, and accepted ones must give exactly the expected number of entities in both the list and
// the scene index.
TEST_F(HomeDocumentFileTest, RefusalTable)
{
    addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    ASSERT_TRUE(document()->saveToFile(path("good.hom")));
    document()->clear();
    const QByteArray good = readBytes(path("good.hom"));
    const QByteArray goodText = plainText(path("good.hom"));
    // Two hundred thousand unclosed HomeWall elements test how the loader bounds nesting depth,
    // both in plain form and enciphered.
    QByteArray deep = "<HomeDocument><entities>";
    for (int i = 0; i < 200000; ++i)
        deep += "<HomeWall>";

    // The cases are cut ciphers (half the file, and three bytes short, so the length is no longer
    // a multiple of 8), a wrong key, and a byte order mark or XML declaration before the root.
    // Unknown or misplaced names are skipped, duplicate or missing ids still keep their walls, and
    // a link to an absent id is dropped.
    const RefusalCase cases[] = {
        {"empty file", QByteArray(), false, 0},
        {"truncated cipher", good.left(good.size() / 2), false, 0},
        {"cipher cut inside a block", good.left(good.size() - 3), false, 0},
        {"wrong key", desCryptBytes(goodText, "WrongKey", true), false, 0},
        {"byte order mark", "\xEF\xBB\xBF" + goodText, false, 0},
        {"XML declaration", "<?xml version=\"1.0\"?>" + goodText, false, 0},
        {"malformed XML", "<HomeDocument><entities><HomeWall></entities></HomeDocument>", false, 0},
        {"truncated plain text", goodText.left(goodText.size() / 2), false, 0},
        {"other root", "<HomeWall><entities/></HomeWall>", false, 0},
        {"no entities", "<HomeDocument><embedSymbols/></HomeDocument>", false, 0},
        {"deep nesting", deep, false, 0},
        {"deep nesting enciphered", desCryptBytes(deep, HomeDocument::fileKey(), true), false, 0},
        {"entity without properties", plainDocument("<HomeWall/>"), true, 1},
        {"foreign and misplaced names are skipped",
         plainDocument("<TestPropEntity/><HomeDocument><entities/></HomeDocument><HomeDoor/><HomeWindow/>"
                       "<WallLink/><SymbolDefine/><Nonsense/>text" + wall(0, "<attachments><HomeWall/></attachments>")),
         true, 1},
        {"duplicate ids keep both walls", plainDocument(wall(0) + wall(0) + wall(1, link(0))), true, 3},
        {"missing ids keep the wall", plainDocument("<HomeWall position1=\"1,1\" position2=\"2,1\"/>" + wall(0)), true, 2},
        {"dangling targetId is dropped", plainDocument(wall(0, link(42))), true, 1},
        {"nesting within the bound", plainDocument(wall(0, "<a><b><c><d><e/></d></c></b></a>")), true, 1},
    };
    // The same case.hom is overwritten for each row, and the document is cleared after each one,
    // so every row starts from an empty document.
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("case.hom"), c.bytes);
        ExpectedQtMessages expected;
        EXPECT_EQ(document()->loadFromFile(path("case.hom")), c.loads);
        EXPECT_EQ(document()->entities().size(), c.walls);
        EXPECT_EQ(sceneIndex()->size(), c.walls);
        if (!c.loads) {
            EXPECT_FALSE(expected.messages().isEmpty()) << "a refusal leaves a log line";
        }
        document()->clear();
    }

    ExpectedQtMessages expected;
    // A missing path and a directory path both fail to load.
    EXPECT_FALSE(document()->loadFromFile(path("missing.hom")));
    EXPECT_FALSE(document()->loadFromFile(folder.path())) << "a folder is not a file";
}

// Helpers that check every coordinate of a point or oriented box is finite.
bool isFinite(Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool isFinite(const OrientedBox2D& box)
{
    return isFinite(box.localMin) && isFinite(box.localMax) && isFinite(box.axis) && isFinite(box.origin);
}

// A value like 3e38 fits in a float, but sums or products of such values overflow. The loader
// reads huge numbers as 0, so outlines, body boxes, opening outlines, z values and the contents
// rect all stay finite.
TEST_F(HomeDocumentFileTest, HugeFiniteNumbersReadAsZeroSoNoOutlineBecomesInfinite)
{
    const struct
    {
        const char* name;
        QByteArray entities;
    } cases[] = {
        {"wall ends far apart", "<HomeWall position1=\"-3e38,0\" position2=\"3e38,0\" direction=\"0\"/>"},
        {"free wall ends far apart", "<HomeWall position1=\"-3e38,-3e38\" position2=\"3e38,3e38\" direction=\"2\"/>"},
        {"huge thickness and offset, openings far out",
         "<HomeWall position1=\"0,0\" position2=\"4,0\" direction=\"0\" thickness=\"3e38\" offset=\"-3e38\">"
         "<attachments><HomeWindow position=\"1\" width=\"3e38\" offset=\"3e38\"/>"
         "<HomeDoor position=\"-3e38\" width=\"3e38\" zOffset=\"3e38\"/></attachments></HomeWall>"},
        {"huge object scale and position", "<HomeObject position=\"3e38,1\" scale=\"3e38,3e38\" rotate=\"3e38\"/>"},
        {"huge pillar", "<HomePillar position=\"1,3e38\" size=\"3e38,-3e38\"/>"},
        {"huge text", "<HomeText position=\"-3e38,1\" fontSize=\"3e38\" rotate=\"-3e38\" text=\"a\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("huge.hom"), plainDocument(c.entities));
        ExpectedQtMessages expected; // the object's symbol is missing
        ASSERT_TRUE(document()->loadFromFile(path("huge.hom")));
        ASSERT_EQ(document()->entities().size(), 1u);
        HomeEntityBase* entity = document()->entities()[0];
        EXPECT_TRUE(isFinite(entity->outline()));
        // Walls also carry a body box and attachments, each of which is checked.
        if (auto* wall = dynamic_cast<HomeWall*>(entity)) {
            EXPECT_TRUE(isFinite(wall->bodyBox()));
            for (WallAttachment* attachment : wall->attachments()) {
                EXPECT_TRUE(isFinite(attachment->outline()));
                EXPECT_TRUE(std::isfinite(attachment->zValue()));
            }
        }
        const BoundingBox2D all = document()->contentsRect();
        EXPECT_TRUE(isFinite(all.min) && isFinite(all.max)) << all.min.x << " " << all.max.x;
        document()->clear();
    }
}

// Lengths up to a magnitude of 1e6 are kept exactly. 999999.9375 is a float value exactly, since
// floats between 2^19 and 2^20 are spaced 0.0625 apart.
TEST_F(HomeDocumentFileTest, LengthsUpToAThousandKilometresReadAsWritten)
{
    writeBytes(path("far.hom"),
               plainDocument("<HomeWall position1=\"-1000000,0\" position2=\"999999.9375,0\" thickness=\"1e6\" "
                             "offset=\"-1e6\" direction=\"0\"/>"
                             "<HomeWall position1=\"1000000.1,0\" position2=\"0,-1500000\" direction=\"2\"/>"));
    ASSERT_TRUE(document()->loadFromFile(path("far.hom")));
    ASSERT_EQ(document()->entities().size(), 2u);
    auto* kept = static_cast<HomeWall*>(document()->entities()[0]);
    EXPECT_EQ(kept->position1(), Vec2(-1e6f, 0));
    EXPECT_EQ(kept->position2(), Vec2(999999.9375f, 0));
    EXPECT_EQ(kept->thickness(), 1e6f);
    EXPECT_EQ(kept->offset(), -1e6f);
    auto* beyond = static_cast<HomeWall*>(document()->entities()[1]);
    // 1000000.1 and -1500000 are beyond the bound, so both ends of the second wall read as zero.
    EXPECT_EQ(beyond->position1(), Vec2()) << "beyond the bound reads as 0, like a malformed number";
    EXPECT_EQ(beyond->position2(), Vec2());
}

// When two walls share saveId 0, a link naming 0 resolves to the first of them in file order.
TEST_F(HomeDocumentFileTest, DuplicateIdsResolveToTheFirst)
{
    writeBytes(path("dup.hom"), plainDocument(wall(0) + wall(0) + wall(1, link(0))));
    ASSERT_TRUE(document()->loadFromFile(path("dup.hom")));
    const auto& entities = document()->entities();
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(static_cast<HomeWall*>(entities[2])->links()[0]->target, entities[0]);
}

// Covers three failing saves: a missing directory, a named pipe in the way, and a write cut short
// by the file size limit. The last case also checks that the earlier file content survives.
TEST_F(HomeDocumentFileTest, FailedSaveReportsFalseAndKeepsTheOldFile)
{
    addWall(Vec2(0, 0), Vec2(4, 0), HomeWall::Horizontal);
    {
        ExpectedQtMessages expected;
        QString error;
        EXPECT_FALSE(document()->saveToFile(path("missing/plan.hom"), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // A pipe in the way stays a pipe (writing into it would wait for a reader).
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.hom")).constData(), 0600), 0);
    {
        ExpectedQtMessages expected;
        QString error;
        EXPECT_FALSE(document()->saveToFile(path("pipe.hom"), &error));
        EXPECT_EQ(error, "It is a pipe, not a file");
    }
    EXPECT_FALSE(QFileInfo(path("pipe.hom")).isFile());
    QFile::remove(path("pipe.hom"));

    // A write that fails halfway (the file size limit stands in for a full disk).
    const QByteArray old("old plan bytes");
    writeBytes(path("plan.hom"), old);
    // Fifty more walls make the saved file larger than the 1024-byte limit set below.
    for (int i = 0; i < 50; ++i)
        addWall(Vec2(0, float(i)), Vec2(4, float(i)), HomeWall::Horizontal);
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved1 = true;
    {
        ExpectedQtMessages expected;
        saved1 = document()->saveToFile(path("plan.hom"));
    }
    // The limit and the signal handler are restored before any expectation, so a failure here
    // cannot affect later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved1);
    EXPECT_EQ(readBytes(path("plan.hom")), old);
    // After the failed save, plan.hom is the only regular file in the folder.
    EXPECT_EQ(folder.path() + "/plan.hom", QDir(folder.path()).entryInfoList(QDir::Files).value(0).filePath())
        << "no temporary file is left behind";
}

} // namespace
