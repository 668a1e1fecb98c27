#pragma once

#include <cstddef>
#include <cstdint>

// Loads the bytes as a plan file into the current document, drags a joined wall and
// undoes the drag, hides and restores each wall, destroys one entity, writes the plan
// back as XML and as a DXF drawing, then empties the document. Shared by the fuzzer
// and the corpus replay test.
void fuzzHomeFileLoader(const std::uint8_t* data, std::size_t size);
