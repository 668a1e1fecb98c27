#pragma once

// Registers every persistent class of the program, in the registry's order.
void registerAllClasses();
