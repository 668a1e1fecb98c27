/*
 * Replays the DXF symbol corpus folders named on the command line through the reader.
 */
#include "DxfSymbolFuzzEntry.h"
#include "FuzzSupport.h"

int main(int argc, char* argv[])
{
    return replayFuzzCorpus(argc, argv, fuzzDxfSymbolReader);
}
