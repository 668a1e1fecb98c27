#include "SymbolTestFiles.h"

#include "model/AppLog.h"
#include "symbols/DfxDataClass.h"
#include "symbols/DxfSymbol.h"
#include "support/ChildLimits.h"
#include "support/FileOpenCounter.h"
#include "support/QtMessageGuard.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

enum class Outcome { Refused, NothingKept, Read };

// Reads the path in this (forked) process and exits with 0 when the symbol comes out as
// expected: refused (empty, with the message on standard output and, when `warning` is
// given, one Qt warning holding it), read but nothing kept, or read with `lines` lines.
// What came out goes to standard error. The child's limits make a read that blocks,
// loops or allocates without end fail the row instead of hanging the suite.
void readAndExit(const QString& path, Outcome expected, const char* warning = nullptr, std::size_t lines = 0)
{
    limitThisChild();
    std::unique_ptr<DxfSymbol> s;
    ExpectedQtMessages messages;
    const std::string out = readCapturingStdout(path, s);
    const bool refused = s->readFailed() && out == path.toStdString() + " could not be opened.\n";
    const bool read = !s->readFailed() && out.empty();
    const bool asRead = expected == Outcome::Refused       ? refused && isEmptySymbol(*s)
                      : expected == Outcome::NothingKept ? read && isEmptySymbol(*s)
                                                           : read && s->data().lines.size() == lines;
    const bool warned = warning ? messages.messages().size() == 1 && messages.messages().front().contains(QLatin1String(warning))
                                : messages.messages().isEmpty();
    std::fprintf(stderr, "failed: %d, lines: %zu, output: %s, warnings: %s\n", int(s->readFailed()),
                 s->data().lines.size(), out.c_str(), qUtf8Printable(messages.messages().join(u'|')));
    std::_Exit(asRead && warned ? 0 : 1);
}

// A line longer than dxflib's line buffer: a comment, then a line to read.
QByteArray dxfWithCommentOf(int length, const QByteArray& lineEnd)
{
    return dxfWithEntities("999\n" + QByteArray(length, 'x') + lineEnd + dxfLine("0", "0", "10", "0"));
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
    const QString pipeLink = dir.filePath(QStringLiteral("pipe link.dxf"));
    ASSERT_TRUE(QFile::link(pipe, pipeLink));
    const QString device = dir.filePath(QStringLiteral("zero.dxf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const QString longLine = dir.filePath(QStringLiteral("long_line.dxf"));
    ASSERT_TRUE(writeTextFile(longLine, dxfWithCommentOf(1024, "\n")));
    const QString longLineCrLf = dir.filePath(QStringLiteral("long_line_crlf.dxf"));
    ASSERT_TRUE(writeTextFile(longLineCrLf, dxfWithCommentOf(1023, "\r\n")));
    const QString longLastLine = dir.filePath(QStringLiteral("long_last_line.dxf"));
    ASSERT_TRUE(writeTextFile(longLastLine, dxfWithEntities(dxfLine("0", "0", "10", "0")) + "999\n" + QByteArray(1024, 'x')));
    struct Row
    {
        QString path;
        Outcome outcome;
        const char* warning = nullptr; // the refusal logged, for what is no file
    };
    const Row rows[] = {
        {manyCounts, Outcome::Refused},
        // dxflib would loop for ever on a folder, wait for ever on a pipe, read a device without end
        {folder, Outcome::Refused, "folder"},
        {pipe, Outcome::Refused, "pipe"},
        {pipeLink, Outcome::Refused, "pipe"},
        {device, Outcome::Refused, "device"},
        {fixturePath("hostile_huge_count.dxf"), Outcome::Refused},
        {padded, Outcome::Refused},
        {fixturePath("hostile_truncated.dxf"), Outcome::Refused},
        {fixturePath("hostile_stray_vertex.dxf"), Outcome::NothingKept},
        {fixturePath("hostile_absurd_arc.dxf"), Outcome::NothingKept},
        // dxflib's stream stalls on a line past its buffer and reads on for ever
        {longLine, Outcome::Refused},
        {longLineCrLf, Outcome::Refused},
        {longLastLine, Outcome::Refused},
    };
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const Row& row : rows)
        EXPECT_EXIT(readAndExit(row.path, row.outcome, row.warning), ::testing::ExitedWithCode(0), "")
            << row.path.toStdString();
}

// Lines as long as dxflib's buffer holds are read.
TEST(DxfSymbolFileTest, LinesThatFitDxflibsBufferAreRead)
{
    QTemporaryDir dir;
    const std::pair<int, QByteArray> comments[] = {{1023, "\n"}, {1022, "\r\n"}};
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const auto& [length, lineEnd] : comments) {
        const QString path = dir.filePath(QStringLiteral("comment.dxf"));
        ASSERT_TRUE(writeTextFile(path, dxfWithCommentOf(length, lineEnd)));
        EXPECT_EXIT(readAndExit(path, Outcome::Read, nullptr, 1), ::testing::ExitedWithCode(0), "") << length;
    }
}

// dxflib reads the very bytes that were looked over: the file is opened once, so one
// swapped in after the look is never read.
TEST(DxfSymbolFileTest, TheFileIsOpenedOnceSoWhatIsReadIsWhatWasChecked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("every_kind.dxf"));
    ASSERT_TRUE(QFile::copy(fixturePath("every_kind.dxf"), path));
    FileOpenCounter openings(path);
    const DxfSymbol s(path);
    EXPECT_EQ(s.data().lines.size(), 1u);
    EXPECT_EQ(openings.opens(), 1);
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
