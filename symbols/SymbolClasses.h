#pragma once

// Registers the symbol library's persistent classes with the class registry.
void registerSymbolClasses();
