/*
 * Exercises DxfExporter end to end. Each test builds a plan in the fixture's document, exports it
 * into a temporary folder, reads it back with DxfReadBack, and checks entities, layers, blocks and
 * inserts. Read-back coordinates are drawing millimetres measured from the frame's left edge and
 * top, and plan() turns them back into plan metres. Other tests cover how the file itself is
 * written: failures, pipes, a file size limit, links and permissions, block naming, repeatable
 * output, and byte equality with dxflib's own writer.
 */
#include "DxfReadBack.h"
#include "SymbolPlanFixture.h"
#include "SymbolTestFiles.h"

#include "model/HomeDocument.h"
#include "model/HomeDoor.h"
#include "model/HomeWall.h"
#include "model/HomeObject.h"
#include "model/HomeWindow.h"
#include "model/TestPlanEntity.h"
#include "symbols/DxfExporter.h"
#include "symbols/DxfSymbol.h"
#include "symbols/DxfTextWriter.h"

#include "support/QtMessageGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dl_dxf.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class DxfExporterTest : public SymbolPlanFixture
{
protected:
    // Fixes the plan's box (texts are not exported, but count for the box).
    void frame(Vec2 min, Vec2 max)
    {
        auto* marker = new TestPlanEntity(TypeHomeText);
        marker->setPosition(min);
        marker->setSize(max - min);
        document()->addEntity(marker);
        // These must match the origin the marker's box gives the drawing, or plan() and planBox()
        // return shifted points.
        m_origin = min.x;
        m_top = max.y;
    }

    HomeWall* addWall(Vec2 p1, Vec2 p2, float thickness = 0.2f, float offset = 0.0f)
    {
        auto* wall = new HomeWall();
        wall->setThickness(thickness);
        wall->setPosition1(p1, true);
        wall->setPosition2(p2);
        wall->setOffset(offset);
        document()->addEntity(wall);
        return wall;
    }

    template <typename Opening>
    Opening* addOpening(HomeWall* wall, float position, float width)
    {
        auto* opening = new Opening();
        wall->addAttachment(opening);
        opening->setPosition(position);
        opening->setWidth(width);
        return opening;
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void, so a failed export still returns whatever was read.
    DxfReadBack exportAndRead()
    {
        DxfExporter exporter;
        EXPECT_TRUE(exporter.exportDxf(path()));
        DxfReadBack drawing;
        EXPECT_TRUE(drawing.read(path()));
        EXPECT_TRUE(drawing.polylineCountsMatch());
        return drawing;
    }

    // Drawing millimetres back to plan metres.
    Vec2 plan(double x, double y) const { return Vec2(float(x) / 1000.0f + m_origin, m_top - float(y) / 1000.0f); }
    // Passes the fixture's origin and top, so a polyline's box comes out in the same plan metres
    // as plan().
    BoundingBox2D planBox(const DxfReadBack::Polyline& p) const { return p.planBox(m_origin, m_top); }

    // Every export in a test goes to this one file, so a later export overwrites the earlier one.
    QString path() const { return m_folder.filePath("plan.dxf"); }

    QTemporaryDir m_folder;
    float m_origin = 0;
    float m_top = 0;
};

// The tolerance is 1e-4 on each axis, for millimetres and plan metres alike.
void expectNear(Vec2 actual, Vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

void expectBox(const BoundingBox2D& actual, BoundingBox2D expected, const std::string& what)
{
    expectNear(actual.min, expected.min, what.c_str());
    expectNear(actual.max, expected.max, what.c_str());
}

TEST_F(DxfExporterTest, EmptyPlanGivesACompleteDrawing)
{
    const DxfReadBack drawing = exportAndRead();
    EXPECT_EQ(drawing.version, "AC1015");
    EXPECT_EQ(drawing.lineTypes, std::vector<std::string>{"CONTINUOUS"}) << "dxflib reports no BYBLOCK or BYLAYER";
    EXPECT_EQ(drawing.layers, (std::vector<std::string>{"0", "mainlayer", "objLayer"}));
    EXPECT_EQ(drawing.styles, std::vector<std::string>{"Standard"});
    // Only the three standard blocks are present, and no entity sits on any layer, since the plan
    // is empty.
    ASSERT_EQ(drawing.blocks.size(), 3u);
    EXPECT_EQ(drawing.blocks[0].name, "*Model_Space");
    EXPECT_EQ(drawing.blocks[1].name, "*Paper_Space");
    EXPECT_EQ(drawing.blocks[2].name, "*Paper_Space0");
    EXPECT_TRUE(drawing.entityLayers.empty());

    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Each section or table name must stand on a line of its own.
    for (const char* part : {"HEADER", "TABLES", "VPORT", "APPID", "DIMSTYLE", "BLOCK_RECORD", "BLOCKS",
                             "ENTITIES", "OBJECTS"})
        EXPECT_TRUE(text.contains(QByteArray("\n") + part + "\n")) << part;
    // Each line type is looked for as a group 2 value anywhere in the text, beside at least one
    // LTYPE record carrying group 5.
    for (const char* lineType : {"BYBLOCK", "BYLAYER", "CONTINUOUS"})
        EXPECT_TRUE(text.contains(QByteArray("LTYPE\n  5\n")) && text.contains(QByteArray("\n  2\n") + lineType + "\n"))
            << lineType;
    // The file must end with the EOF marker and its newline.
    EXPECT_TRUE(text.endsWith("\nEOF\n"));
}

TEST_F(DxfExporterTest, PillarIsAnOutlineWithACrossInMillimetresWithYUp)
{
    // With origin x 1 and top 4, a plan point (x, y) lands at ((x - 1) × 1000, (4 - y) × 1000).
    frame(Vec2(1, 2), Vec2(5, 4));
    auto* pillar = new TestPlanEntity(TypeHomePillar);
    pillar->setPosition(Vec2(1, 2));
    pillar->setSize(Vec2(4, 2));
    document()->addEntity(pillar);

    const DxfReadBack drawing = exportAndRead();
    ASSERT_EQ(drawing.polylines.size(), 1u);
    const auto& outline = drawing.polylines[0];
    EXPECT_EQ(outline.flags, 1) << "closed";
    EXPECT_EQ(outline.layer, "mainlayer");
    // These are plan (1, 2), (5, 2), (5, 4) and (1, 4) in turn.
    const std::vector<Vec2> expected{{0, 2000}, {4000, 2000}, {4000, 0}, {0, 0}};
    ASSERT_EQ(outline.vertices.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        expectNear(outline.vertices[i], expected[i], "corners c0, c1, c3, c2: (1, 4) is (0, 0), (5, 2) is (4000, 2000)");
    // The two lines cross the outline corner to corner.
    ASSERT_EQ(drawing.lines.size(), 2u);
    expectNear(Vec2(drawing.lines[0].x1, drawing.lines[0].y1), Vec2(0, 2000), "diagonal c0-c3");
    expectNear(Vec2(drawing.lines[0].x2, drawing.lines[0].y2), Vec2(4000, 0), "diagonal c0-c3");
    expectNear(Vec2(drawing.lines[1].x1, drawing.lines[1].y1), Vec2(4000, 2000), "diagonal c1-c2");
    expectNear(Vec2(drawing.lines[1].x2, drawing.lines[1].y2), Vec2(0, 0), "diagonal c1-c2");
}

TEST_F(DxfExporterTest, WallBodyIsAClosedPolyline)
{
    frame(Vec2(0, -1), Vec2(5, 1));
    // Thickness 0.24 puts the faces at y ±0.12. With top 1 they land at (1 + 0.12) × 1000 = 1120
    // and (1 - 0.12) × 1000 = 880.
    addWall(Vec2(0, 0), Vec2(4, 0), 0.24f);
    const DxfReadBack drawing = exportAndRead();
    ASSERT_EQ(drawing.polylines.size(), 1u);
    const std::vector<Vec2> expected{{0, 1120}, {4000, 1120}, {4000, 880}, {0, 880}};
    for (std::size_t i = 0; i < 4; ++i)
        expectNear(drawing.polylines[0].vertices[i], expected[i], "body corners");
}

// Door shapes in a wall from (0, 0) to (4, 0), 0.2 m thick: door at 1 m, 1 m wide.
struct DoorCase
{
    // doorType and openType go straight to setDoorType and setOpenType. Empty lists mean the door
    // draws nothing beyond its jambs.
    int doorType;
    int openType;
    std::vector<BoundingBox2D> leaves;   // plan metres
    std::vector<std::array<float, 4>> arcs; // hinge x, hinge y, radius mm, start degrees
};

TEST_F(DxfExporterTest, EveryDoorKindAndSide)
{
    using B = BoundingBox2D;
    // A 1 m door at 1 m spans x 1 to 2 in a wall with faces at y ±0.1. For type 0, sides 0 and 1
    // swing toward -y from x 2 and x 1, and sides 2 and 3 toward +y. Type 1 gives two 0.5 m
    // leaves, with sides 0 and 1 alike and 2 and 3 alike. Types 2 and 3 draw leaves but no arcs.
    // Sides 5 and 7 and type 4 draw nothing of their own.
    const DoorCase cases[] = {
        {0, 0, {B({1.95f, -1}, {2, 0})}, {{2, 0, 1000, 90}}},
        {0, 1, {B({1, -1}, {1.05f, 0})}, {{1, 0, 1000, 0}}},
        {0, 2, {B({1.95f, 0}, {2, 1})}, {{2, 0, 1000, -180}}},
        {0, 3, {B({1, 0}, {1.05f, 1})}, {{1, 0, 1000, -90}}},
        {0, 5, {}, {}},
        {1, 0, {B({1.95f, -0.5f}, {2, 0}), B({1, -0.5f}, {1.05f, 0})}, {{1, 0, 500, 0}, {2, 0, 500, 90}}},
        {1, 1, {B({1.95f, -0.5f}, {2, 0}), B({1, -0.5f}, {1.05f, 0})}, {{1, 0, 500, 0}, {2, 0, 500, 90}}},
        {1, 2, {B({1.95f, 0}, {2, 0.5f}), B({1, 0}, {1.05f, 0.5f})}, {{1, 0, 500, -90}, {2, 0, 500, -180}}},
        {1, 3, {B({1.95f, 0}, {2, 0.5f}), B({1, 0}, {1.05f, 0.5f})}, {{1, 0, 500, -90}, {2, 0, 500, -180}}},
        {1, 7, {}, {}},
        {2, 0, {B({1, -0.055f}, {1.5f, -0.005f}), B({1.5f, 0.005f}, {2, 0.055f})}, {}},
        {2, 3, {B({1, -0.055f}, {1.5f, -0.005f}), B({1.5f, 0.005f}, {2, 0.055f})}, {}},
        {3, 1, {B({1, 0.11f}, {2, 0.16f})}, {}},
        {3, 2, {B({1, -0.16f}, {2, -0.11f})}, {}},
        {3, 9, {B({1, -0.05f}, {1.5f, 0})}, {}},
        {4, 0, {}, {}},
    };
    for (const DoorCase& c : cases) {
        const std::string name = "door " + std::to_string(c.doorType) + " side " + std::to_string(c.openType);
        SCOPED_TRACE(name);
        // frame runs on every pass because clear() at the end also removes the marker.
        frame(Vec2(0, -2), Vec2(5, 2));
        HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0));
        auto* door = addOpening<HomeDoor>(wall, 1.0f, 1.0f);
        door->setDoorType(c.doorType);
        door->setOpenType(c.openType);

        const DxfReadBack drawing = exportAndRead();
        // Body, two jambs (each with its cross), then the door's own shapes.
        ASSERT_EQ(drawing.polylines.size(), 3 + c.leaves.size());
        EXPECT_EQ(drawing.lines.size(), 4u);
        // Each jamb is 0.05 m wide just outside the opening and spans the full thickness.
        expectBox(planBox(drawing.polylines[1]), B({0.95f, -0.1f}, {1, 0.1f}), "near jamb");
        expectBox(planBox(drawing.polylines[2]), B({2, -0.1f}, {2.05f, 0.1f}), "far jamb");
        for (std::size_t i = 0; i < c.leaves.size(); ++i)
            expectBox(planBox(drawing.polylines[3 + i]), c.leaves[i], "leaf " + std::to_string(i));
        ASSERT_EQ(drawing.arcs.size(), c.arcs.size());
        for (std::size_t i = 0; i < c.arcs.size(); ++i) {
            const DL_ArcData& arc = drawing.arcs[i];
            expectNear(plan(arc.cx, arc.cy), Vec2(c.arcs[i][0], c.arcs[i][1]), "hinge");
            EXPECT_NEAR(arc.radius, c.arcs[i][2], 1e-3);
            // Each swing is a quarter turn, so angle2 is the start plus 90.
            EXPECT_NEAR(arc.angle1, c.arcs[i][3], 1e-4);
            EXPECT_NEAR(arc.angle2, c.arcs[i][3] + 90, 1e-4);
        }
        document()->clear();
    }
}

TEST_F(DxfExporterTest, SwingStartFollowsTheWallsAngle)
{
    frame(Vec2(0, -2), Vec2(5, 2));
    // Drawn from (4, 0) to (0, 0), the wall points the other way, so the door at 1 m covers x 3 to
    // 2.
    HomeWall* wall = addWall(Vec2(4, 0), Vec2(0, 0));
    addOpening<HomeDoor>(wall, 1.0f, 1.0f);
    const DxfReadBack drawing = exportAndRead();
    ASSERT_EQ(drawing.arcs.size(), 1u);
    EXPECT_NEAR(drawing.arcs[0].angle1, -90, 1e-4) << "90 - 180";
    expectNear(plan(drawing.arcs[0].cx, drawing.arcs[0].cy), Vec2(2, 0), "hinge at the far edge, 2 m from (4, 0)");
}

TEST_F(DxfExporterTest, DoorsStandOnTheBodysMiddleLineOfAnOffsetWall)
{
    frame(Vec2(0, -2), Vec2(5, 2));
    // Offset 0.05 moves the body to y -0.15..0.05, which puts its middle line at y -0.05.
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), 0.2f, 0.05f);
    addOpening<HomeDoor>(wall, 1.0f, 1.0f)->setDoorType(0);
    addOpening<HomeDoor>(wall, 2.5f, 1.0f)->setDoorType(3);
    const DxfReadBack drawing = exportAndRead();
    // One body, then for each door two jambs and one leaf or panel, giving 1 + 3 + 3. Index 3 is
    // the first door's leaf and index 6 the second door's panel.
    ASSERT_EQ(drawing.polylines.size(), 7u);
    expectBox(planBox(drawing.polylines[0]), BoundingBox2D({0, -0.15f}, {4, 0.05f}), "body moved by -offset");
    expectBox(planBox(drawing.polylines[1]), BoundingBox2D({0.95f, -0.15f}, {1, 0.05f}), "jamb on the body");
    expectBox(planBox(drawing.polylines[3]), BoundingBox2D({1.95f, -1.05f}, {2, -0.05f}), "leaf from the middle line");
    expectNear(plan(drawing.arcs[0].cx, drawing.arcs[0].cy), Vec2(2, -0.05f), "hinge on the middle line");
    // The type 3 panel is 0.05 thick and starts 0.01 beyond the face at 0.05.
    expectBox(planBox(drawing.polylines[6]), BoundingBox2D({2.5f, 0.06f}, {3.5f, 0.11f}), "panel just outside the face");
}

TEST_F(DxfExporterTest, WindowsWithAndWithoutBayDepth)
{
    frame(Vec2(0, -2), Vec2(5, 2));
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0), 0.2f, 0.05f);
    // The window spans x 0.5 to 1.5 on the middle line y -0.05.
    addOpening<HomeWindow>(wall, 0.5f, 1.0f);
    DxfReadBack flat = exportAndRead();
    EXPECT_EQ(flat.lines.size(), 4u) << "only the jambs' crosses";
    ASSERT_EQ(flat.polylines.size(), 5u);
    // The two half-width panes are 0.05 thick and sit 0.005 off the middle line on opposite sides.
    expectBox(planBox(flat.polylines[3]), BoundingBox2D({0.5f, -0.105f}, {1, -0.055f}), "near pane");
    expectBox(planBox(flat.polylines[4]), BoundingBox2D({1, -0.045f}, {1.5f, 0.005f}), "far pane");

    // The window is the wall's only attachment. Its bay offset of 0.3 adds two side lines after
    // the four cross lines.
    static_cast<HomeWindow*>(wall->attachments()[0])->setOffset(0.3f);
    DxfReadBack bay = exportAndRead();
    ASSERT_EQ(bay.lines.size(), 6u);
    const DL_LineData& side = bay.lines[4];
    expectNear(plan(side.x1, side.y1), Vec2(0.5f, -0.05f), "side line from the middle line");
    expectNear(plan(side.x2, side.y2), Vec2(0.5f, -0.35f), "to the bay's depth");
    // The near pane moves out by the full 0.3, from -0.105..-0.055 to -0.405..-0.355.
    expectBox(planBox(bay.polylines[3]), BoundingBox2D({0.5f, -0.405f}, {1, -0.355f}), "pane out in the bay");
}

TEST_F(DxfExporterTest, OnlyActiveNonTransientEntitiesAreDrawn)
{
    frame(Vec2(0, -2), Vec2(9, 2));
    HomeWall* wall = addWall(Vec2(0, 0), Vec2(4, 0));
    // Left-out doors take their jambs and crosses with them, so only the active wall's body
    // remains. The pillar is switched off after joining the document and the preview is marked
    // before, so both orders are covered.
    addOpening<HomeDoor>(wall, 0.5f, 0.8f)->setActive(false);
    addOpening<HomeDoor>(wall, 2.0f, 0.8f)->setTransient(true);
    addWall(Vec2(5, 0), Vec2(8, 0))->setActive(false);
    addWall(Vec2(5, 1), Vec2(8, 1))->setTransient(true);
    auto* pillar = new TestPlanEntity(TypeHomePillar);
    document()->addEntity(pillar);
    pillar->setActive(false);
    auto* preview = new TestPlanEntity(TypeHomePillar);
    preview->setTransient(true);
    document()->addEntity(preview);

    const DxfReadBack drawing = exportAndRead();
    EXPECT_EQ(drawing.polylines.size(), 1u) << "the one wall's body";
    EXPECT_TRUE(drawing.lines.empty());
    EXPECT_TRUE(drawing.arcs.empty());
}

TEST_F(DxfExporterTest, FailedExportReportsFalse)
{
    addWall(Vec2(0, 0), Vec2(4, 0));
    {
        ExpectedQtMessages expected;
        QString error;
        // The folder does not exist, so the file cannot be opened. ExpectedQtMessages catches the
        // Qt warning and the reason comes back through error.
        EXPECT_FALSE(DxfExporter().exportDxf(m_folder.filePath("missing/plan.dxf"), &error));
        EXPECT_TRUE(expected.messages().contains("Cannot open file for writing."));
        EXPECT_FALSE(error.isEmpty());
    }
    // A pipe without a reader would block the export, and a rename would replace it.
    const QString pipe = m_folder.filePath("pipe.dxf");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ExpectedQtMessages expected;
    QString error;
    // The export must refuse with this exact message, and the path must still not be a regular
    // file afterwards.
    EXPECT_FALSE(DxfExporter().exportDxf(pipe, &error));
    EXPECT_EQ(error, "It is a pipe, not a file");
    EXPECT_FALSE(QFileInfo(pipe).isFile());
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so a missing file differs from any
    // non-empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Exits with 0 when an export that outgrows the file size limit fails and leaves the
// former file as it was, with nothing else beside it.
void exportBeyondTheFileSizeLimit(const QString& path, const QByteArray& former)
{
    // Ignoring SIGXFSZ turns a write past the limit into a failing write instead of a killed
    // process, so the exporter sees the error.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    bool exported = true;
    {
        ExpectedQtMessages expected;
        exported = DxfExporter().exportDxf(path);
    }
    const QFileInfo info(path);
    // Listing hidden files as well catches any leftover temporary file beside the target.
    const bool alone = QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden) == QStringList{info.fileName()};
    // _Exit ends the child at once, without atexit handlers or static destructors, so only these
    // checks decide the status.
    std::_Exit(!exported && fileBytes(path) == former && alone ? 0 : 1);
}

TEST_F(DxfExporterTest, AFailedExportLeavesTheFormerFileWhole)
{
    addWall(Vec2(0, 0), Vec2(4, 0));
    ASSERT_TRUE(writeTextFile(path(), "former"));
    // EXPECT_EXIT runs the function in a child process, so the file size limit and the ignored
    // signal never reach the parent. The fast style forks without running the test binary again.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(exportBeyondTheFileSizeLimit(path(), "former"), ::testing::ExitedWithCode(0), "");

    // a successful export replaces the file, keeps its permissions, and leaves no temporary either
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    // The replacement file must carry these exact bits over from the former one.
    ASSERT_TRUE(QFile::setPermissions(path(), permissions));
    EXPECT_TRUE(DxfExporter().exportDxf(path()));
    EXPECT_TRUE(fileBytes(path()).endsWith("\nEOF\n"));
    const QFile::Permissions currentUser(0x0f00); // mirrors the owner's bits; not part of the mode
    EXPECT_EQ(QFileInfo(path()).permissions() & ~currentUser, permissions);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.dxf"});
}

TEST_F(DxfExporterTest, ExportingThroughALinkWritesTheFileItNames)
{
    ASSERT_TRUE(writeTextFile(path(), "former"));
    const QString link = m_folder.filePath("link.dxf");
    // The link names plan.dxf in the same folder. The export must write through it and leave the
    // link a link, not a plain file.
    ASSERT_TRUE(QFile::link(path(), link));
    EXPECT_TRUE(DxfExporter().exportDxf(link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(fileBytes(path()).endsWith("\nEOF\n"));
    // Exactly these two names must be present, so no temporary is left beside either.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"link.dxf", "plan.dxf"}));
}

TEST_F(DxfExporterTest, BlockNamesCarryNoCharacterCadProgramsRefuse)
{
    // Each character outside the kept set becomes one '_', including \n, \r, \t and DEL, while
    // non-ASCII letters stay. safeBlockName itself keeps the .dxf suffix.
    const std::pair<QString, std::string> cases[] = {
        {QStringLiteral("embed:{1}_a\nb\r\tc\x7f_.dxf"), "embed_{1}_a_b__c__.dxf"}, // control characters
        {QStringLiteral("/innersymbol/沙发.dxf"), "_innersymbol_沙发.dxf"},
        {QStringLiteral("a<b>c/d\\e\"f:g;h?i*j|k,l=m`n"), "a_b_c_d_e_f_g_h_i_j_k_l_m_n"},
        {QStringLiteral("kept: {}[]()-_.#$%&'!~^@+ 1"), "kept_ {}[]()-_.#$%&'!~^@+ 1"},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(DxfExporter::safeBlockName(name), safe) << name.toStdString();
}

} // namespace

namespace {

TEST_F(DxfExporterTest, OneBlockPerSymbolWithItsDrawingAtTheOrigin)
{
    DxfSymbol* sofa = builtIn("sofa.dxf");
    DxfSymbol* table = builtIn("round_table.dxf");
    ASSERT_TRUE(sofa && table);
    {
        DL_Dxf dxf;
        // dxflib's writer is driven by hand: header, tables and blocks from the exporter, then an
        // empty entities section, the objects and EOF, so only the blocks hold drawing.
        std::unique_ptr<DL_WriterA> dw(dxf.out(QFile::encodeName(path()).constData(), DL_Codes::AC1015));
        ASSERT_TRUE(dw);
        DxfExporter exporter;
        exporter.writeHeaderTablesAndBlocks(*dw, dxf, {sofa, table});
        dw->sectionEntities();
        dw->sectionEnd();
        dxf.writeObjects(*dw, "");
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        // The file is closed before it is read back below.
        dw->close();
    }
    DxfReadBack drawing;
    ASSERT_TRUE(drawing.read(path()));
    EXPECT_TRUE(drawing.polylineCountsMatch());
    // The three standard blocks come first, then one block per symbol in the order passed in.
    ASSERT_EQ(drawing.blocks.size(), 5u);
    const DxfSymbol* expected[] = {sofa, table};
    for (int i = 0; i < 2; ++i) {
        const DxfReadBack::Block& block = drawing.blocks[3 + i];
        SCOPED_TRACE(block.name);
        EXPECT_EQ(block.name, expected[i]->blockName().toStdString());
        EXPECT_GT(block.entities, 0);
        expectNear(block.box.min, Vec2(0, 0), "the box's lower-left corner is the block's origin");
        expectNear(block.box.size(), expected[i]->boundingBox().size(), "the drawing keeps its size");
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // BLOCK_RECORD followed by group 5 shows that the block records carry handles.
    EXPECT_TRUE(file.readAll().contains("BLOCK_RECORD\n  5\n"));
}

} // namespace

namespace {

// Returns the object so a caller can still switch it off or change it after adding.
HomeObject* addObject(HomeDocument* document, PlanSymbol* symbol, Vec2 position, Vec2 scale, float rotation)
{
    auto* object = new HomeObject(symbol);
    object->setPosition(position);
    object->setScale(scale);
    object->setRotation(rotation);
    document->addEntity(object);
    return object;
}

TEST_F(DxfExporterTest, FurnitureIsOneBlockPerSymbolAndOneInsertPerObject)
{
    frame(Vec2(0, 0), Vec2(20, 10));
    DxfSymbol* sofa = builtIn("sofa.dxf");
    DxfSymbol* bed = builtIn("double_bed.dxf");
    // The bed is used first, so its block comes before the sofa's. The last sofa is inactive and
    // the text is not exported.
    addObject(document(), bed, Vec2(2, 2), Vec2(1, 1), 0);
    addObject(document(), sofa, Vec2(6, 2), Vec2(1, 1), 0);
    addObject(document(), bed, Vec2(9, 2), Vec2(1, 1), 90);
    addObject(document(), sofa, Vec2(12, 2), Vec2(1, 1), 0)->setActive(false);
    auto* text = new TestPlanEntity(TypeHomeText);
    text->setPosition(Vec2(3, 3));
    document()->addEntity(text);

    const DxfReadBack drawing = exportAndRead();
    ASSERT_EQ(drawing.blocks.size(), 5u);
    EXPECT_EQ(drawing.blocks[3].name, "_innersymbol_double_bed_") << "blocks in order of first use";
    EXPECT_EQ(drawing.blocks[4].name, "_innersymbol_sofa_");
    ASSERT_EQ(drawing.inserts.size(), 3u) << "the deleted sofa is left out";
    EXPECT_EQ(drawing.inserts[0].name, "_innersymbol_double_bed_");
    EXPECT_EQ(drawing.inserts[1].name, "_innersymbol_sofa_");
    EXPECT_EQ(drawing.inserts[2].name, "_innersymbol_double_bed_");
    EXPECT_EQ(drawing.entityLayers, std::vector<std::string>(3, "objLayer")) << "no text, only the references";

    // The same plan writes the same bytes.
    QFile first(path());
    // The first file is read before exportAndRead overwrites plan.dxf with a second export of the
    // unchanged plan.
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    first.close();
    exportAndRead();
    QFile second(path());
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), bytes);
}

// Every kind of thing the export writes: walls (one at an angle, one off its middle line),
// doors, windows, a pillar, and furniture of several symbols, turned and scaled, one of
// them holding every kind of drawing record.
TEST_F(DxfExporterTest, TheDrawingIsByteForByteWhatDxflibsOwnWriterWrites)
{
    // Loaded from a fixture file and given an embed: url, so its block name has to be cleaned.
    DxfSymbol imported(fixturePath("every_kind.dxf"));
    imported.setUrl(QStringLiteral("embed:{0f3c}_every_kind"));
    frame(Vec2(0, 0), Vec2(8.3f, 4.7f));
    HomeWall* south = addWall(Vec2(0.13f, 0.27f), Vec2(5.71f, 0.27f), 0.24f);
    HomeWall* slanted = addWall(Vec2(5.71f, 0.27f), Vec2(7.9f, 3.93f), 0.2f, 0.035f);
    addOpening<HomeDoor>(south, 0.7f, 0.9f)->setOpenType(2);
    addOpening<HomeDoor>(south, 2.1f, 1.5f)->setDoorType(2);
    addOpening<HomeWindow>(slanted, 0.6f, 1.2f)->setOffset(0.3f);
    addOpening<HomeWindow>(south, 4.0f, 1.1f);
    auto* pillar = new TestPlanEntity(TypeHomePillar);
    pillar->setPosition(Vec2(3.3f, 2.2f));
    pillar->setSize(Vec2(0.4f, 0.4f));
    pillar->setRotation(17.0f);
    document()->addEntity(pillar);
    addObject(document(), builtIn("sofa.dxf"), Vec2(2.0f, 2.5f), Vec2(1.3f, 0.8f), 30.0f);
    addObject(document(), builtIn("round_table.dxf"), Vec2(4.1f, 1.9f), Vec2(1, 1), 0.0f);
    addObject(document(), &imported, Vec2(1.2f, 3.4f), Vec2(1, 1), -45.0f);
    addObject(document(), builtIn("sofa.dxf"), Vec2(6.0f, 2.0f), Vec2(1, 1), 180.0f);

    const QString dxflibPath = m_folder.filePath("dxflib.dxf");
    {
        // dxflib's own file writer produces the expected bytes, and the scope ends the writer
        // before the file is read.
        DL_WriterA file(QFile::encodeName(dxflibPath).constData(), DL_Codes::AC1015);
        DxfExporter().writeDrawing(file);
    }
    const QByteArray expected = fileBytes(dxflibPath);
    // Over 10000 bytes ensures the comparison is not between two empty or cut-short outputs.
    ASSERT_GT(expected.size(), 10000);
    // The same drawing written into DxfTextWriter must match byte for byte, and exportDxf must
    // store that text as is.
    DxfTextWriter text;
    DxfExporter().writeDrawing(text);
    EXPECT_EQ(QByteArray::fromStdString(text.text()), expected);
    ASSERT_TRUE(DxfExporter().exportDxf(path()));
    EXPECT_EQ(fileBytes(path()), expected) << "the file holds the formatted text unchanged";
    // This runs while imported still exists, since one of the document's objects points to it.
    document()->clear();
}

TEST_F(DxfExporterTest, InsertPutsTheSymbolsCentreOnThePosition)
{
    DxfSymbol* sofa = builtIn("sofa.dxf");
    const Vec2 size = sofa->boundingBox().size();
    // Includes rotations off the right angles and an uneven scale, so any slip between the centre
    // and the insertion point shows.
    for (float rotation : {0.0f, 90.0f, 30.0f, -45.0f}) {
        for (Vec2 scale : {Vec2(1, 1), Vec2(2, 0.5f)}) {
            SCOPED_TRACE(std::to_string(rotation) + " " + std::to_string(scale.x));
            frame(Vec2(0, 0), Vec2(10, 10));
            addObject(document(), sofa, Vec2(4, 3), scale, rotation);
            const DxfReadBack drawing = exportAndRead();
            ASSERT_EQ(drawing.inserts.size(), 1u);
            const DL_InsertData& insert = drawing.inserts[0];
            EXPECT_NEAR(insert.sx, scale.x, 1e-6);
            EXPECT_NEAR(insert.sy, scale.y, 1e-6);
            // The block's box centre, scaled and turned by the INSERT's angle (degrees, counter-clockwise).
            const double a = insert.angle * M_PI / 180.0;
            const double cx = size.x * 0.5 * insert.sx, cy = size.y * 0.5 * insert.sy;
            const Vec2 centre(float(insert.ipx + cx * std::cos(a) - cy * std::sin(a)),
                              float(insert.ipy + cx * std::sin(a) + cy * std::cos(a)));
            expectNear(plan(centre.x, centre.y), Vec2(4, 3), "centre on the object's position");
            // Clearing removes the marker as well, which is why frame runs again on the next pass.
            document()->clear();
        }
    }
}

} // namespace

namespace {

std::unique_ptr<DxfSymbol> symbolWithUrl(const char* url)
{
    // Builds a symbol holding one line from (0, 0) to (500, 300) with the given url.
    std::string text = std::string("<DxfSymbol symbolUrl=\"") + url
        + "\"><lines><L x1=\"0\" y1=\"0\" x2=\"500\" y2=\"300\"/></lines></DxfSymbol>";
    XmlDocument xml;
    xml.parse<0>(text.data());
    return std::make_unique<DxfSymbol>(xml.first_node());
}

TEST_F(DxfExporterTest, BlockNamesAreNeverEmptyAndNeverShared)
{
    frame(Vec2(0, 0), Vec2(10, 10));
    // An empty url yields the block name symbol.
    const auto nameless = symbolWithUrl("");
    const auto first = symbolWithUrl("/a_b.dxf");
    const auto second = symbolWithUrl("/a/b.dxf");
    // Imported symbols whose urls become one name once cleared, or differ only in case.
    const auto chair = symbolWithUrl("embed:{1}_chair");
    const auto alsoChair = symbolWithUrl("embed_{1}_chair");
    const auto thirdChair = symbolWithUrl("embed;{1}_chair");
    const auto upperChair = symbolWithUrl("EMBED:{1}_CHAIR");
    // nameless is placed twice, and both objects share one block, so eight inserts need only seven
    // blocks.
    for (DxfSymbol* symbol : {nameless.get(), first.get(), second.get(), nameless.get(), chair.get(),
                              alsoChair.get(), thirdChair.get(), upperChair.get()})
        addObject(document(), symbol, Vec2(5, 5), Vec2(1, 1), 0);

    const DxfReadBack drawing = exportAndRead();
    // Clashing names get _2, _3 and so on, counted per cleaned name and compared without case.
    // /a/b.dxf cleans to _a_b_ like /a_b.dxf and so becomes _a_b__2. The fourth chair differs only
    // in case, becomes _4 and keeps its own letters.
    const std::vector<std::string> expected{"symbol", "_a_b_", "_a_b__2", "embed_{1}_chair", "embed_{1}_chair_2",
                                            "embed_{1}_chair_3", "EMBED_{1}_CHAIR_4"};
    ASSERT_EQ(drawing.blocks.size(), 3 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(drawing.blocks[3 + i].name, expected[i]);
    ASSERT_EQ(drawing.inserts.size(), 8u);
    EXPECT_EQ(drawing.inserts[0].name, "symbol");
    EXPECT_EQ(drawing.inserts[2].name, "_a_b__2");
    // The second object of nameless reuses the first one's block.
    EXPECT_EQ(drawing.inserts[3].name, "symbol");
    EXPECT_EQ(drawing.inserts[5].name, "embed_{1}_chair_2");
    EXPECT_EQ(drawing.inserts[7].name, "EMBED_{1}_CHAIR_4");
    document()->clear();
}

} // namespace
