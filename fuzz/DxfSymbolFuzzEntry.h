#pragma once

#include <cstddef>
#include <cstdint>

// Reads the bytes as a symbol's DXF file, then takes the symbol through its XML form
// and paints it into an icon. Shared by the fuzzer and the corpus replay test.
void fuzzDxfSymbolReader(const std::uint8_t* data, std::size_t size);
