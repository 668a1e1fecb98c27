/*
 * libFuzzer entry points: one offscreen GUI application made before the run, then each input
 * through the DXF symbol reader.
 */
#include "DxfSymbolFuzzEntry.h"

#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzDxfSymbolReader(data, size);
    return 0;
}
