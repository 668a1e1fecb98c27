#pragma once

// How deep the elements of a zero-terminated XML text nest, counted without building
// anything (RapidXml's parser recurses once per level). Comments, CDATA, processing
// instructions and quoted attribute values are skipped; anything else that opens a
// tag counts, so the answer never falls short of the parser's depth. The scan stops
// as soon as the depth exceeds `limit`, answering limit + 1.
int xmlNestingDepth(const char* text, int limit);
