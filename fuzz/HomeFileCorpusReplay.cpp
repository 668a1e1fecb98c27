/*
 * Replays the home-file corpus folders named on the command line through the loader.
 */
#include "FuzzSupport.h"
#include "HomeFileFuzzEntry.h"

int main(int argc, char* argv[])
{
    return replayFuzzCorpus(argc, argv, fuzzHomeFileLoader);
}
