// Save, load and DXF export of generated plans of 100, 1,000 and 10,000 entities
// (rooms of four joined walls, each room with a door and a window), each beside its
// floor for the same bytes: DES alone for saving, DES plus RapidXml's parse for
// loading, dxflib writing the same entities for the export. The aim: save and load
// within 1.5 times their floor. Loads also report their peak resident memory.
#include "PlanGenerator.h"

#include "app/ClassRegistration.h"
#include "model/DesCrypt.h"
#include "model/HomeDocument.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "symbols/DxfExporter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dl_dxf.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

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

int countOf(const QByteArray& dxf, const char* kind)
{
    return int(dxf.count(QByteArray("\n  0\n") + kind + "\n"));
}

// The same numbers of polylines (four vertices), lines and arcs as the export wrote,
// in a skeleton drawing: what dxflib itself costs.
void BM_ExportFloorDxflib(benchmark::State& state)
{
    const int entities = int(state.range(0));
    makePlan(entities);
    DxfExporter exporter;
    exporter.exportDxf(dxfPath(entities));
    const QByteArray exported = readAll(dxfPath(entities));
    const int polylines = countOf(exported, "LWPOLYLINE");
    const int lines = countOf(exported, "LINE");
    const int arcs = countOf(exported, "ARC");
    const QByteArray path = QFile::encodeName(folder().filePath(QStringLiteral("floor.dxf")));
    const DL_Attributes attributes("mainlayer", 0, -1, "BYBLOCK", 1.0);
    for (auto _ : state) {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(path.constData(), DL_Codes::AC1015));
        dxf.writeHeader(*dw);
        dw->sectionEnd();
        dw->sectionEntities();
        for (int i = 0; i < polylines; ++i) {
            dxf.writePolyline(*dw, DL_PolylineData(4, 0, 0, 1), attributes);
            for (int v = 0; v < 4; ++v)
                dxf.writeVertex(*dw, DL_VertexData(i + v, v * 10.0, 0.0, 0.0));
            dxf.writePolylineEnd(*dw);
        }
        for (int i = 0; i < lines; ++i)
            dxf.writeLine(*dw, DL_LineData(i, 1.5, 0.0, i + 1.0, 2.5, 0.0), attributes);
        for (int i = 0; i < arcs; ++i)
            dxf.writeArc(*dw, DL_ArcData(i, 1.5, 0.0, 900.0, 90.0, 180.0), attributes);
        dw->sectionEnd();
        dw->dxfEOF();
        dw->close();
    }
    state.counters["dxfEntities"] = double(polylines + lines + arcs);
}

} // namespace

BENCHMARK(BM_Save)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFloorDes)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPeakMemory)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFloorDesParse)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDxf)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFloorDxflib)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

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
