// Reads a generated DXF of 200,000 mixed entities through the symbol reader and through
// bare dxflib with an empty adapter, and prints both times and their ratio.
#include "model/AppFiles.h"
#include "symbols/DxfInputCheck.h"
#include "symbols/DxfSymbol.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// The entity kinds cycle every four, so the file holds 50,000 each of lines, arcs, circles and
// closed four-point polylines.
constexpr int kEntities = 200000;

QByteArray generatedDxf()
{
    QByteArray text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < kEntities; ++i) {
        // Positions lie on a grid 5000 entities wide: entity 5001 sits at x 1.5, y 2.25.
        const QByteArray x = QByteArray::number(i % 5000 * 1.5);
        const QByteArray y = QByteArray::number(i / 5000 * 2.25);
        switch (i % 4) {
        case 0:
            text += "0\nLINE\n8\n0\n10\n" + x + "\n20\n" + y + "\n30\n0\n11\n" + x + ".5\n21\n" + y + "7\n31\n0\n";
            break;
        case 1:
            // Start and end angles come from i modulo 360 and 7i modulo 360, so the sweeps vary
            // from arc to arc.
            text += "0\nARC\n8\n0\n10\n" + x + "\n20\n" + y + "\n30\n0\n40\n12.5\n50\n" + QByteArray::number(i % 360)
                  + "\n51\n" + QByteArray::number((i * 7) % 360) + "\n";
            break;
        case 2:
            text += "0\nCIRCLE\n8\n0\n10\n" + x + "\n20\n" + y + "\n30\n0\n40\n8.25\n";
            break;
        default:
            text += "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n" + x + "\n20\n" + y + "\n10\n" + x + "1\n20\n" + y
                  + "\n10\n" + x + "1\n20\n" + y + "1\n10\n" + x + "\n20\n" + y + "1\n";
        }
    }
    return text + "0\nENDSEC\n0\nEOF\n";
}

const QString& dxfPath()
{
    // Both statics last to the end of the process, so the file is written once for all benchmarks
    // and goes away when the temporary directory is destroyed at exit.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("mixed.dxf"));
        QFile file(p);
        // A file that cannot be written aborts the run instead of timing reads of nothing.
        if (!file.open(QIODevice::WriteOnly) || file.write(generatedDxf()) < 0)
            std::abort();
        return p;
    }();
    return path;
}

void BM_SymbolReader(benchmark::State& state)
{
    const QString path = dxfPath();
    for (auto _ : state) {
        DxfSymbol symbol(path);
        // Passing the bounding box to DoNotOptimize keeps the compiler from dropping the read.
        benchmark::DoNotOptimize(symbol.boundingBox());
    }
}

void BM_BareDxflib(benchmark::State& state)
{
    const std::string path = QFile::encodeName(dxfPath()).toStdString();
    for (auto _ : state) {
        // A fresh adapter and reader each time, so every iteration reads the whole file anew with
        // callbacks that do nothing.
        DL_CreationAdapter empty;
        DL_Dxf reader;
        benchmark::DoNotOptimize(reader.in(path, &empty));
    }
}

// The reading of the file and the look over it that the reader makes before dxflib reads it.
void BM_InputCheck(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DxfInputCheck::checkText(readFile(dxfPath())));
}

BENCHMARK(BM_InputCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymbolReader)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_BareDxflib)->Unit(benchmark::kMillisecond)->MinTime(3);

// Keeps each benchmark's mean time per iteration, for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1000.0;
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names carry the min_time suffix that MinTime(3) adds. A mismatched name looks up 0, and
    // then no ratio is printed.
    const double reader = reporter.seconds["BM_SymbolReader/min_time:3.000"];
    const double bare = reporter.seconds["BM_BareDxflib/min_time:3.000"];
    // Example: 130 ms against 100 ms prints a ratio of 1.300, just over the aim.
    if (reader > 0 && bare > 0)
        std::printf("%d entities: symbol reader %.1f ms, bare dxflib %.1f ms, ratio %.3f (aim <= 1.3)\n", kEntities,
                    reader * 1000, bare * 1000, reader / bare);
    benchmark::Shutdown();
    return 0;
}
