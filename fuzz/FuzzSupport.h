#pragma once

#include <cstddef>
#include <cstdint>

using FuzzEntry = void (*)(const std::uint8_t* data, std::size_t size);

// The readers take a path; an anonymous in-memory file gives them one without touching
// disk. The caller closes the descriptor.
int fuzzMemoryFile(const char* name, const std::uint8_t* data, std::size_t size);

// Feeds every file under the folders named on the command line through the entry, so
// that the seed corpus and every input that once failed are replayed by ctest under
// the sanitizers. Fails when nothing was replayed.
int replayFuzzCorpus(int argc, char* argv[], FuzzEntry entry);
