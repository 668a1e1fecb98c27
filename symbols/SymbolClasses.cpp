#include "symbols/SymbolClasses.h"

void registerSymbolClasses()
{
}
