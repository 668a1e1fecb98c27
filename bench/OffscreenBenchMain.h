#pragma once

// The main of a benchmark that shows the plan view: an application object on the
// offscreen platform and every class registered, around the benchmark run.
#include "app/ClassRegistration.h"

#include <benchmark/benchmark.h>

#include <QApplication>

inline int runOffscreenBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerAllClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
