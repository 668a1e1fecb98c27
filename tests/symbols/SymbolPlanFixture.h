#pragma once

#include "model/HomeDocument.h"
#include "symbols/ISymbolManager.h"

#include <gtest/gtest.h>

// The services a plan with furniture needs, registered once per test binary (the
// registry keeps the first registration): commands, the scene index, and the symbol
// library over the built-in symbols of the source tree. The current document and
// the imported symbols are emptied around every test.
class SymbolPlanFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static HomeDocument* document() { return HomeDocument::current(); }
    static ISymbolManager* symbols();
    // The built-in symbol of that file, e.g. "sofa.dxf".
    static DxfSymbol* builtIn(const char* file);
};
