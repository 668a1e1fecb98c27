/*
 * Registers the command, scene and symbol services once per test binary, then gives each test an
 * empty current document with no embedded symbols, and empties both again after it, so every test
 * starts from a bare plan with the built-in symbol library loaded.
 */
#include "SymbolPlanFixture.h"

#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"

void SymbolPlanFixture::SetUp()
{
    static bool registered = false;
    if (!registered) {
        ServiceRegistry& registry = ServiceRegistry::instance();
        registry.registerService(new ICommandManager(), "ICommandManager");
        registry.registerService(new I2DSceneManager(), "I2DSceneManager");
        testing::internal::CaptureStdout();
        // The symbol manager is built with stdout captured and the captured text is dropped, so
        // what it prints while loading stays out of the test log.
        registry.registerService(new ISymbolManager(QStringLiteral(KAVUDOR_SOURCE_DIR "/data")), "ISymbolManager");
        testing::internal::GetCapturedStdout();
        registered = true;
    }
    if (!HomeDocument::current())
        HomeDocument::newDocument();
    document()->clear();
    symbols()->removeEmbeddedSymbols();
}

void SymbolPlanFixture::TearDown()
{
    document()->clear();
    symbols()->removeEmbeddedSymbols();
}

ISymbolManager* SymbolPlanFixture::symbols()
{
    return findService<ISymbolManager>("ISymbolManager");
}

DxfSymbol* SymbolPlanFixture::builtIn(const char* file)
{
    return symbols()->findSymbol(QStringLiteral("/innersymbol/") + QString::fromUtf8(file));
}
