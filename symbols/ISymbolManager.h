#pragma once

#include "model/IEmbeddedSymbols.h"
#include "model/ISymbolFinder.h"
#include "model/PropertyXml.h"
#include "model/Signal.h"
#include "symbols/DxfSymbol.h"

#include <QString>

#include <vector>

class SymbolDefine;

// The symbol library: the system symbols of "/innersymbol/config.xml", then the
// document's embedded ones, and the current symbol that placement uses.
class ISymbolManager : public ISymbolFinder, public IEmbeddedSymbols
{
public:
    // Reads the system library beside the program, in `programFolder`.
    explicit ISymbolManager(const QString& programFolder);
    // Destroys the entries, so weak references to their symbols read null. The
    // application's service is never deleted; tests make and drop managers.
    ~ISymbolManager() override;
    ISymbolManager(const ISymbolManager&) = delete;
    ISymbolManager& operator=(const ISymbolManager&) = delete;

    const std::vector<SymbolDefine*>& symbols() const { return m_symbols; }
    DxfSymbol* currentSymbol() const { return m_current; }
    // Emits currentSymbolChanged even when the symbol was already current.
    void setCurrentSymbol(DxfSymbol* symbol);
    // The first entry's symbol with exactly this url, or null.
    DxfSymbol* findSymbol(const QString& url) const override;

    // Why a file was not imported.
    enum class ImportRefusal { None, Unreadable, NothingToDraw };
    // Imports a DXF file as an embedded entry; emits nothing. A file that cannot be read
    // as a DXF drawing, or keeps nothing to draw, adds nothing: null, with the reason.
    SymbolDefine* addEmbedded(const QString& dxfPath, ImportRefusal* refusal = nullptr);
    void removeSymbol(SymbolDefine* entry);
    void removeEmbeddedSymbols();
    // Replaces the embedded entries by those of an "embedSymbols" element; null means none.
    void loadEmbeddedSymbols(const XmlNode* node) override;
    void saveEmbeddedSymbols(XmlNode* node, XmlDocument* document) const override;

    static void readSymbols(std::vector<SymbolDefine*>& entries, const XmlNode* node);
    static void writeSymbols(const std::vector<SymbolDefine*>& entries, XmlNode* parent, XmlDocument* document);

    Signal<void(DxfSymbol*)> currentSymbolChanged;
    Signal<void()> symbolsChanged;

private:
    void readSystemLibrary(const QString& programFolder);

    std::vector<SymbolDefine*> m_symbols;
    DxfSymbol* m_current = nullptr;
};
