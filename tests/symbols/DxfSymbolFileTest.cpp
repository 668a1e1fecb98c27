#include "SymbolTestFiles.h"

#include "model/AppLog.h"
#include "symbols/DfxDataClass.h"
#include "symbols/DxfSymbol.h"
#include "support/QtMessageGuard.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::string readCapturingStdout(const QString& path, std::unique_ptr<DxfSymbol>& symbol)
{
    testing::internal::CaptureStdout();
    symbol = std::make_unique<DxfSymbol>(path);
    return testing::internal::GetCapturedStdout();
}

bool isEmptySymbol(const DxfSymbol& s)
{
    const DfxDataClass& d = s.data();
    return d.lines.empty() && d.arcs.empty() && d.circles.empty() && d.polylines.empty() && d.ellipses.empty()
        && s.boundingBox().isEmpty();
}

TEST(DxfSymbolFileTest, ReadsEveryKindOutsideBlocks)
{
    DxfSymbol s(fixturePath("every_kind.dxf"));
    const DfxDataClass& d = s.data();
    EXPECT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.arcs.size(), 1u);
    EXPECT_EQ(d.circles.size(), 1u);
    EXPECT_EQ(d.ellipses.size(), 2u);
    ASSERT_EQ(d.polylines.size(), 2u);
    EXPECT_EQ(d.vertexLists[0].size(), 3u);
    EXPECT_EQ(d.polylines[1].flags & 1, 1);
    EXPECT_TRUE(s.url().isEmpty());
    // circle at (-100,-100) r 25 and the ellipse centred at (0,-300) reach furthest left and down
    EXPECT_NEAR(s.boundingBox().min.x, -125, 1e-3);
    EXPECT_NEAR(s.boundingBox().max.x, 400, 1e-3);
    EXPECT_NEAR(s.boundingBox().max.y, 350, 1e-3);
}

TEST(DxfSymbolFileTest, BlockRule)
{
    DxfSymbol onlyBlocks(fixturePath("blocks_only.dxf"));
    EXPECT_TRUE(isEmptySymbol(onlyBlocks));
    EXPECT_EQ(onlyBlocks.boundingBox().min, Vec2(2, 2));
    EXPECT_EQ(onlyBlocks.boundingBox().max, Vec2(-2, -2));

    DxfSymbol mixed(fixturePath("blocks_and_entities.dxf"));
    ASSERT_EQ(mixed.data().lines.size(), 1u);
    EXPECT_EQ(mixed.data().lines[0].x1, 10);
    EXPECT_TRUE(mixed.data().circles.empty());

    // paper space entities lie outside blocks too
    DxfSymbol paper(fixturePath("paper_space.dxf"));
    EXPECT_EQ(paper.data().lines.size(), 1u);
}

TEST(DxfSymbolFileTest, OldStylePolylinesKeepEveryVertex)
{
    // dxflib hands such a POLYLINE the previous LWPOLYLINE's count, or 0
    struct Case { const char* file; std::size_t polylines; };
    for (const Case& c : {Case{"old_polyline.dxf", 1}, Case{"old_polyline_after_lwpolyline.dxf", 2}}) {
        DxfSymbol s(fixturePath(c.file));
        const DfxDataClass& d = s.data();
        ASSERT_EQ(d.polylines.size(), c.polylines) << c.file;
        EXPECT_EQ(d.vertexLists.back().size(), 3u) << c.file;
        for (std::size_t i = 0; i < d.polylines.size(); ++i)
            EXPECT_EQ(d.polylines[i].number, d.vertexLists[i].size()) << c.file;
        EXPECT_EQ(s.boundingBox().max, Vec2(100, 100)) << c.file;
    }
}

TEST(DxfSymbolFileTest, CrLfLineEnds)
{
    DxfSymbol s(fixturePath("crlf.dxf"));
    EXPECT_EQ(s.data().lines.size(), 1u);
    EXPECT_EQ(s.data().circles.size(), 1u);
}

TEST(DxfSymbolFileTest, MissingFileSaysSoOnStandardOutputAndInTheLog)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nothing.dxf"));
    std::string traced;
    setDebugOutputSink([&traced](const char* text) { traced += text; });
    std::unique_ptr<DxfSymbol> s;
    EXPECT_EQ(readCapturingStdout(path, s), path.toStdString() + " could not be opened.\n");
    setDebugOutputSink({});
    EXPECT_NE(traced.find(path.toStdString() + " could not be opened."), std::string::npos) << traced;
    EXPECT_TRUE(isEmptySymbol(*s));
    EXPECT_TRUE(s->readFailed());
    EXPECT_FALSE(s->hasDrawing());
    EXPECT_FALSE(DxfSymbol(fixturePath("every_kind.dxf")).readFailed());
}

// A drawing is what shows larger than a point: records that collapse to points, however
// far apart, leave nothing to draw or to scale an icon by.
TEST(DxfSymbolFileTest, OnlyWhatIsDrawnLargerThanAPointMakesADrawing)
{
    const QByteArray zeroArc = "0\nARC\n10\n0\n20\n0\n40\n0\n50\n0\n51\n90\n";
    const QByteArray zeroEllipse = "0\nELLIPSE\n10\n5\n20\n5\n11\n0\n21\n0\n40\n0.5\n41\n0\n42\n6.283185\n";
    const QByteArray flatEllipse = "0\nELLIPSE\n10\n5\n20\n5\n11\n100\n21\n0\n40\n0\n41\n0\n42\n6.283185\n";
    const QByteArray spotPolyline = "0\nLWPOLYLINE\n90\n3\n70\n1\n10\n3\n20\n3\n10\n3\n20\n3\n10\n3\n20\n3\n";
    const QByteArray openPolyline = "0\nLWPOLYLINE\n90\n2\n70\n0\n10\n3\n20\n3\n10\n3\n20\n4\n";
    struct Row
    {
        const char* what;
        QByteArray entities;
        bool drawing;
    };
    const Row rows[] = {
        {"two lines of no length at (0,0) and (5,5)", dxfLine("0", "0", "0", "0") + dxfLine("5", "5", "5", "5"), false},
        {"two circles of no radius", dxfCircle("0", "0", "0") + dxfCircle("5", "5", "0"), false},
        {"an arc of no radius and a point", zeroArc + dxfLine("5", "5", "5", "5"), false},
        {"an ellipse without axis and a point", zeroEllipse + dxfLine("0", "0", "0", "0"), false},
        {"a polyline on one spot and a point", spotPolyline + dxfLine("0", "0", "0", "0"), false},
        // lines are drawn between whole drawing units
        {"lines within one drawing unit", dxfLine("0.2", "0", "0.9", "0.9") + dxfLine("5", "5", "5.5", "5"), false},
        {"a line one unit long", dxfLine("0", "0", "1", "0"), true},
        {"a point and a small circle", dxfLine("0", "0", "0", "0") + dxfCircle("5", "5", "0.1"), true},
        {"a flat ellipse, drawn as a line", flatEllipse, true},
        {"a polyline of two places", openPolyline, true},
    };
    QTemporaryDir dir;
    for (const Row& row : rows) {
        const QString path = dir.filePath(QStringLiteral("drawing.dxf"));
        ASSERT_TRUE(writeTextFile(path, dxfWithEntities(row.entities)));
        const DxfSymbol s(path);
        EXPECT_FALSE(s.readFailed()) << row.what;
        EXPECT_EQ(s.hasDrawing(), row.drawing) << row.what;
    }
}

TEST(DxfSymbolFileTest, HostileInputGivesAnEmptySymbolQuickly)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString padded = dir.filePath(QStringLiteral("padded_count.dxf"));
    // the count hidden behind padding dxflib's strtol skips
    ASSERT_TRUE(writeTextFile(padded, "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n  90\n   0000000000000000000000000000000000000000002000000000\n"
                                      "10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n"));
    // each count fits the file, but together they would make dxflib allocate lines squared
    QByteArray many = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 2000; ++i)
        many += "0\nLWPOLYLINE\n90\n8000\n";
    const QString manyCounts = dir.filePath(QStringLiteral("many_counts.dxf"));
    ASSERT_TRUE(writeTextFile(manyCounts, many + "0\nENDSEC\n0\nEOF\n"));
    const QString pipe = dir.filePath(QStringLiteral("pipe.dxf"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = dir.filePath(QStringLiteral("zero.dxf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const QString paths[] = {
        manyCounts,
        // dxflib would loop for ever on a folder, wait for ever on a pipe, read a device without end
        folder,
        pipe,
        device,
        fixturePath("hostile_huge_count.dxf"),
        padded,
        fixturePath("hostile_truncated.dxf"),
        fixturePath("hostile_stray_vertex.dxf"),
        fixturePath("hostile_absurd_arc.dxf"),
    };
    // Refusing what is no file leaves a log line.
    ExpectedQtMessages refusals;
    for (const QString& path : paths) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<DxfSymbol> s;
        const std::string out = readCapturingStdout(path, s);
        EXPECT_LT(timer.elapsed(), 5000) << path.toStdString();
        EXPECT_TRUE(isEmptySymbol(*s)) << path.toStdString();
    }
}

TEST(DxfSymbolFileTest, FileCutShortIsRefusedWithTheMessage)
{
    std::unique_ptr<DxfSymbol> s;
    const QString path = fixturePath("hostile_truncated.dxf");
    EXPECT_EQ(readCapturingStdout(path, s), path.toStdString() + " could not be opened.\n");
}

TEST(DxfSymbolFileTest, BlockNameFromUrl)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/innersymbol/chair.dxf", "_innersymbol_chair_"},
        {"/innersymbol/Sofa.DXF", "_innersymbol_Sofa_"},
        {"C:\\symbols\\desk.Dxf", "C:_symbols_desk_"},
        {"embed:{0b5c1f1e-8d1a-4a8e-9c55-0123456789ab}_chair.dxf", "embed:{0b5c1f1e-8d1a-4a8e-9c55-0123456789ab}_chair_"},
    };
    DxfSymbol s(fixturePath("every_kind.dxf"));
    for (const auto& [url, block] : cases) {
        s.setUrl(QString::fromUtf8(url));
        EXPECT_EQ(s.blockName().toStdString(), block);
    }
}

TEST(DxfSymbolFileTest, ToLocalIsRelativeToTheLowerLeftCorner)
{
    DxfSymbol s(fixturePath("every_kind.dxf"));
    double x = 0;
    double y = 0;
    s.toLocal(x, y);
    EXPECT_DOUBLE_EQ(x, -double(s.boundingBox().min.x));
    EXPECT_DOUBLE_EQ(y, -double(s.boundingBox().min.y));
}

} // namespace
