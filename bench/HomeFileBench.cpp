// Save, load, DXF export and Ctrl+S (the document and the drawing beside it) of generated
// plans of 100, 1,000 and 10,000 entities (rooms of four joined walls, each room with a
// door and a window), each beside its floor for the same bytes: DES alone for saving,
// DES plus RapidXml's parse for loading, the drawing's entities formatted and written
// for the export, and for Ctrl+S the DES, the formatting and both files written. The aim:
// each within 1.5 times its floor. Loads also report their peak resident memory.
#include "PlanGenerator.h"

#include "app/ClassRegistration.h"
#include "model/AtomicFile.h"
#include "model/DesCrypt.h"
#include "model/HomeDocument.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "symbols/DxfExporter.h"
#include "symbols/DxfTextWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

int& planSize()
{
    static int entities = -1;
    return entities;
}

// A plan of `entities` top-level walls, whatever the document held before.
void makePlan(int entities)
{
    if (planSize() == entities)
        return;
    HomeDocument::current()->clear();
    for (int i = 0; i < entities / 4; ++i)
        plangen::addRoom(Vec2(float(i % 50) * 3.5f, float(i / 50) * 3.5f), 3.0f, 0.3f);
    planSize() = entities;
}

void forgetPlan()
{
    HomeDocument::current()->clear();
    planSize() = -1;
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString planPath(int entities)
{
    return folder().filePath(QStringLiteral("plan%1.hom").arg(entities));
}

QString dxfPath(int entities)
{
    return folder().filePath(QStringLiteral("plan%1.dxf").arg(entities));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The saved plan's XML text, without the padding.
QByteArray plainText(int entities)
{
    makePlan(entities);
    HomeDocument::current()->saveToFile(planPath(entities));
    const QByteArray text = desCryptBytes(readAll(planPath(entities)), HomeDocument::fileKey(), false);
    const qsizetype end = text.indexOf('\0');
    return end < 0 ? text : text.left(end);
}

long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return 0;
}

void BM_Save(benchmark::State& state)
{
    const int entities = int(state.range(0));
    makePlan(entities);
    for (auto _ : state)
        benchmark::DoNotOptimize(HomeDocument::current()->saveToFile(planPath(entities)));
    state.counters["fileBytes"] = double(readAll(planPath(entities)).size());
}

void BM_SaveFloorDes(benchmark::State& state)
{
    const QByteArray text = plainText(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(desCryptBytes(text, HomeDocument::fileKey(), true));
    state.counters["fileBytes"] = double(text.size());
}

void BM_Load(benchmark::State& state)
{
    const int entities = int(state.range(0));
    makePlan(entities);
    HomeDocument::current()->saveToFile(planPath(entities));
    forgetPlan();
    for (auto _ : state) {
        state.PauseTiming();
        HomeDocument::current()->clear();
        state.ResumeTiming();
        HomeDocument::current()->loadFromFile(planPath(entities));
    }
    state.counters["loaded"] = double(HomeDocument::current()->entities().size());
    forgetPlan();
}

// The growth of resident memory while one load runs, from an emptied document whose
// freed memory went back to the system first.
void BM_LoadPeakMemory(benchmark::State& state)
{
    const int entities = int(state.range(0));
    makePlan(entities);
    HomeDocument::current()->saveToFile(planPath(entities));
    forgetPlan();
    long peak = 0;
    for (auto _ : state) {
        HomeDocument::current()->clear();
        malloc_trim(0);
        const long before = statusKiB("VmRSS:");
        // Resets the peak resident size, so VmHWM covers this load alone.
        std::ofstream("/proc/self/clear_refs") << "5";
        HomeDocument::current()->loadFromFile(planPath(entities));
        peak = std::max(peak, statusKiB("VmHWM:") - before);
    }
    state.counters["peakKiB"] = double(peak);
    state.counters["fileKiB"] = double(readAll(planPath(entities)).size()) / 1024.0;
    forgetPlan();
}

void BM_LoadFloorDesParse(benchmark::State& state)
{
    const QByteArray cipher = desCryptBytes(plainText(int(state.range(0))), HomeDocument::fileKey(), true);
    for (auto _ : state) {
        QByteArray text = desCryptBytes(cipher, HomeDocument::fileKey(), false);
        XmlDocument xml;
        xml.parse<0>(text.data());
        benchmark::DoNotOptimize(xml.first_node());
    }
    state.counters["fileBytes"] = double(cipher.size());
}

void BM_ExportDxf(benchmark::State& state)
{
    const int entities = int(state.range(0));
    makePlan(entities);
    for (auto _ : state) {
        DxfExporter exporter;
        benchmark::DoNotOptimize(exporter.exportDxf(dxfPath(entities)));
    }
    state.counters["fileBytes"] = double(readAll(dxfPath(entities)).size());
}

// The entities of an exported drawing, read back to be written again without the plan.
struct DrawingEntities : DL_CreationAdapter
{
    void addLine(const DL_LineData& line) override { lines.push_back(line); }
    void addArc(const DL_ArcData& arc) override { arcs.push_back(arc); }
    void addPolyline(const DL_PolylineData& polyline) override { polylines.push_back({polyline, {}}); }
    void addVertex(const DL_VertexData& vertex) override { polylines.back().second.push_back(vertex); }

    std::vector<DL_LineData> lines;
    std::vector<DL_ArcData> arcs;
    std::vector<std::pair<DL_PolylineData, std::vector<DL_VertexData>>> polylines;
};

const DrawingEntities& exportedEntities(int entities)
{
    static std::map<int, DrawingEntities> read;
    if (!read.count(entities)) {
        makePlan(entities);
        DxfExporter().exportDxf(dxfPath(entities));
        std::istringstream text(readAll(dxfPath(entities)).toStdString());
        DL_Dxf().in(text, &read[entities]);
    }
    return read.at(entities);
}

// The exported entities in the order the export writes them, in a skeleton drawing.
void writeEntities(DL_WriterA& dw, const DrawingEntities& drawing)
{
    DL_Dxf dxf;
    const DL_Attributes attributes("mainlayer", 0, -1, "BYBLOCK", 1.0);
    dxf.writeHeader(dw);
    dw.sectionEnd();
    dw.sectionEntities();
    for (const auto& [polyline, vertices] : drawing.polylines) {
        dxf.writePolyline(dw, polyline, attributes);
        for (const DL_VertexData& vertex : vertices)
            dxf.writeVertex(dw, vertex);
        dxf.writePolylineEnd(dw);
    }
    for (const DL_LineData& line : drawing.lines)
        dxf.writeLine(dw, line, attributes);
    for (const DL_ArcData& arc : drawing.arcs)
        dxf.writeArc(dw, arc, attributes);
    dw.sectionEnd();
    dw.dxfEOF();
    dw.close();
}

QByteArray bytesOf(const std::string& text)
{
    return QByteArray::fromRawData(text.data(), qsizetype(text.size()));
}

// The export's floor: the same entities formatted by our writer and written in one step.
void BM_ExportFloor(benchmark::State& state)
{
    const int entities = int(state.range(0));
    const DrawingEntities& drawing = exportedEntities(entities);
    const QString path = folder().filePath(QStringLiteral("floor.dxf"));
    for (auto _ : state) {
        DxfTextWriter dw;
        writeEntities(dw, drawing);
        benchmark::DoNotOptimize(writeFileAtomically(path, bytesOf(dw.text())));
    }
    state.counters["fileBytes"] = double(readAll(path).size());
}

// What dxflib's own file writer takes for the same entities, for comparison.
void BM_ExportDxflibFileWriter(benchmark::State& state)
{
    const int entities = int(state.range(0));
    const DrawingEntities& drawing = exportedEntities(entities);
    const QByteArray path = QFile::encodeName(folder().filePath(QStringLiteral("dxflib.dxf")));
    for (auto _ : state) {
        DL_WriterA dw(path.constData(), DL_Codes::AC1015);
        writeEntities(dw, drawing);
    }
    state.counters["dxfEntities"] = double(drawing.polylines.size() + drawing.lines.size() + drawing.arcs.size());
}

// Ctrl+S: the document and the drawing beside it.
void BM_CtrlS(benchmark::State& state)
{
    const int entities = int(state.range(0));
    makePlan(entities);
    for (auto _ : state) {
        benchmark::DoNotOptimize(HomeDocument::current()->saveToFile(planPath(entities)));
        benchmark::DoNotOptimize(DxfExporter().exportDxf(dxfPath(entities)));
    }
    state.counters["fileBytes"] = double(readAll(planPath(entities)).size() + readAll(dxfPath(entities)).size());
}

// Ctrl+S's floor: DES of the document's bytes, the drawing's entities formatted, both files written.
void BM_CtrlSFloor(benchmark::State& state)
{
    const int entities = int(state.range(0));
    const QByteArray text = plainText(entities);
    const DrawingEntities& drawing = exportedEntities(entities);
    const QString hom = folder().filePath(QStringLiteral("floor.hom"));
    const QString dxf = folder().filePath(QStringLiteral("floor.dxf"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeFileAtomically(hom, desCryptBytes(text, HomeDocument::fileKey(), true)));
        DxfTextWriter dw;
        writeEntities(dw, drawing);
        benchmark::DoNotOptimize(writeFileAtomically(dxf, bytesOf(dw.text())));
    }
    state.counters["fileBytes"] = double(readAll(hom).size() + readAll(dxf).size());
}

} // namespace

BENCHMARK(BM_Save)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFloorDes)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPeakMemory)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFloorDesParse)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDxf)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFloor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDxflibFileWriter)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlS)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlSFloor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    registerAllClasses();
    ServiceRegistry::instance().registerService(new ICommandManager(), "ICommandManager");
    ServiceRegistry::instance().registerService(new I2DSceneManager(), "I2DSceneManager");
    HomeDocument::newDocument();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
