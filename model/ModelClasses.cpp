#include "model/ModelClasses.h"

void registerModelClasses()
{
}
