/*
 * Holds the symbol library. System entries are read at construction from the config XML under the
 * program folder, each paired with a DXF drawing loaded from that same folder. Embedded entries
 * follow them, imported from DXF files or from a document's XML. The manager owns every entry in
 * m_symbols and destroys each one itself; entries own their drawings. m_current points at one
 * entry's drawing, so each removal path clears it and emits currentSymbolChanged before destroying
 * the entry. Only embedded entries are saved to, or replaced from, a document.
 */
#include "symbols/ISymbolManager.h"

#include "model/AppFiles.h"
#include "model/HomeDocument.h"
#include "model/XmlNesting.h"
#include "symbols/DxfDataClasses.h"
#include "symbols/DxfSymbol.h"
#include "symbols/SymbolDefine.h"

#include <QFileInfo>
#include <QUuid>
#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

// Both the on-disk path under the program folder and the url of each system symbol begin with
// this.
const QString kSystemFolder = QStringLiteral("/innersymbol/");

// min(2000, larger side) / 2000; a box without extent gives 0.
float iconScaleFor(const DxfSymbol& symbol)
{
    const Vec2 size = symbol.boundingBox().size();
    // The 0 in the list keeps a negative size from giving a negative scale. For example, a 500 by
    // 1200 box gives 1200 / 2000 = 0.6, and a 3000-wide box is capped at 2000, giving 1.
    const float side = std::max({size.x, size.y, 0.0f});
    return std::min(2000.0f, side) / 2000.0f;
}

} // namespace

ISymbolManager::ISymbolManager(const QString& programFolder)
{
    readSystemLibrary(programFolder);
    registerDxfDataClasses();
}

ISymbolManager::~ISymbolManager()
{
    // Moving the list out first means m_symbols is already empty while the entries are being
    // destroyed.
    const std::vector<SymbolDefine*> entries = std::move(m_symbols);
    for (SymbolDefine* entry : entries)
        entry->destroy();
}

void ISymbolManager::readSystemLibrary(const QString& programFolder)
{
    // For example, a program folder of /opt/app gives /opt/app/innersymbol/config.xml.
    const QString configPath = programFolder + kSystemFolder + QStringLiteral("config.xml");
    QString reason;
    // Parsed in place: the bytes stay alive and zero-terminated while the nodes are read.
    QByteArray text = readFile(configPath, &reason);
    // A non-empty reason marks a failed read. The library then stays empty and m_current stays
    // null.
    if (!reason.isEmpty()) {
        qWarning("symbol library: %s could not be read (%s)", qPrintable(configPath), qPrintable(reason));
        return;
    }
    // The parser recurses once per level, so a deep file would overflow the stack.
    if (xmlNestingDepth(text.constData(), HomeDocument::maxXmlDepth) > HomeDocument::maxXmlDepth) {
        qWarning("symbol library: %s nests its elements too deep", qPrintable(configPath));
        return;
    }
    XmlDocument document;
    try {
        document.parse<0>(text.data());
    } catch (const rapidxml::parse_error& error) {
        qWarning("symbol library: %s is not well-formed XML (%s)", qPrintable(configPath), error.what());
        return;
    } catch (const std::exception& error) {
        // Any other standard exception from parsing is reported the same way, and it also leaves
        // the library empty.
        qWarning("symbol library: %s could not be read (%s)", qPrintable(configPath), error.what());
        return;
    }
    const XmlNode* root = document.first_node("symbols");
    if (!root) {
        qWarning("symbol library: %s has no \"symbols\" element", qPrintable(configPath));
        return;
    }
    // Only direct SymbolDefine children of the root become entries, and they keep their file
    // order.
    readSymbols(m_symbols, root);
    for (SymbolDefine* entry : m_symbols) {
        // Each entry's file is relative to the system folder. A file a.dxf loads from
        // <programFolder>/innersymbol/a.dxf and gets the url /innersymbol/a.dxf, which is what
        // findSymbol compares against.
        auto* symbol = new DxfSymbol(programFolder + kSystemFolder + entry->file());
        symbol->setUrl(kSystemFolder + entry->file());
        entry->setDxfSymbol(symbol);
    }
    // The first system symbol starts as current. No signal is emitted for it during construction.
    if (!m_symbols.empty())
        m_current = m_symbols.front()->dxfSymbol();
}

void ISymbolManager::setCurrentSymbol(DxfSymbol* symbol)
{
    m_current = symbol;
    currentSymbolChanged.emit(symbol);
}

DxfSymbol* ISymbolManager::findSymbol(const QString& url) const
{
    // A linear scan in list order that skips entries without a drawing.
    for (SymbolDefine* entry : m_symbols)
        if (entry->dxfSymbol() && entry->dxfSymbol()->url() == url)
            return entry->dxfSymbol();
    return nullptr;
}

SymbolDefine* ISymbolManager::addEmbedded(const QString& dxfPath, ImportRefusal* refusal)
{
    // Held by unique_ptr so that a refused file's drawing is freed on the early return.
    auto symbol = std::make_unique<DxfSymbol>(dxfPath);
    // Readability is checked first, so an unreadable file reports Unreadable, never NothingToDraw.
    const ImportRefusal reason = symbol->readFailed() ? ImportRefusal::Unreadable
                               : !symbol->hasDrawing() ? ImportRefusal::NothingToDraw
                                                       : ImportRefusal::None;
    // This is written on success too, as None.
    if (refusal)
        *refusal = reason;
    if (reason != ImportRefusal::None)
        return nullptr;
    auto* entry = new SymbolDefine();
    entry->setEmbed(true);
    entry->setIconScale(iconScaleFor(*symbol));
    // baseName drops the folder and every suffix: /x/door.v2.dxf gives door.
    entry->setTitle(QFileInfo(dxfPath).baseName());
    entry->setFile(dxfPath);
    // A fresh UUID makes each import's url unique, even when the same file is imported twice, so
    // findSymbol cannot confuse the two.
    symbol->setUrl(QStringLiteral("embed:") + QUuid::createUuid().toString() + u'_' + entry->title()
                   + QStringLiteral(".dxf"));
    // Ownership passes to the entry only after every step that could return early.
    entry->setDxfSymbol(symbol.release());
    m_symbols.push_back(entry);
    return entry;
}

void ISymbolManager::removeSymbol(SymbolDefine* entry)
{
    // An entry that is not in the list is ignored and is not destroyed.
    const auto it = std::find(m_symbols.begin(), m_symbols.end(), entry);
    if (it == m_symbols.end())
        return;
    m_symbols.erase(it);
    // The entry is unlisted and the current symbol is cleared before destroy, so no listener can
    // reach its drawing through the manager.
    if (m_current && entry->dxfSymbol() == m_current) {
        m_current = nullptr;
        currentSymbolChanged.emit(nullptr);
    }
    entry->destroy();
}

void ISymbolManager::removeEmbeddedSymbols()
{
    // As removeSymbol: unlisted first, then the current symbol cleared and told, then destroyed.
    std::vector<SymbolDefine*> removed;
    // stable_partition keeps the system entries first, in their original order, and moves the
    // embedded ones to the tail, where they are cut off in one erase.
    const auto embedded = std::stable_partition(m_symbols.begin(), m_symbols.end(),
                                                [](SymbolDefine* entry) { return !entry->isEmbed(); });
    removed.assign(embedded, m_symbols.end());
    m_symbols.erase(embedded, m_symbols.end());
    const bool currentRemoved = m_current && std::any_of(removed.begin(), removed.end(), [this](SymbolDefine* entry) {
        return entry->dxfSymbol() == m_current;
    });
    if (currentRemoved) {
        m_current = nullptr;
        currentSymbolChanged.emit(nullptr);
    }
    for (SymbolDefine* entry : removed)
        entry->destroy();
}

void ISymbolManager::loadEmbeddedSymbols(const XmlNode* node)
{
    removeEmbeddedSymbols();
    // A null node yields no children, so the call only clears the embedded entries and emits
    // symbolsChanged.
    for (const XmlNode* child = node ? node->first_node() : nullptr; child; child = child->next_sibling()) {
        // Text and comment nodes between the elements are skipped.
        if (child->type() != rapidxml::node_element)
            continue;
        // An entry without its drawing is nothing to show or place; a file may hold one.
        const XmlNode* drawing = child->first_node("DxfSymbol");
        if (!drawing)
            continue;
        auto* entry = new SymbolDefine();
        entry->fromXml(child);
        // It came with the document, so New and Open must drop it whatever the file says.
        entry->setEmbed(true);
        // The drawing is built from its XML element, not from a file path.
        entry->setDxfSymbol(new DxfSymbol(drawing));
        m_symbols.push_back(entry);
    }
    // Emitted once after all entries are added, even when none were.
    symbolsChanged.emit();
}

void ISymbolManager::saveEmbeddedSymbols(XmlNode* node, XmlDocument* document) const
{
    // System entries are never written to the document, and embedded entries keep their list
    // order.
    std::vector<SymbolDefine*> embedded;
    std::copy_if(m_symbols.begin(), m_symbols.end(), std::back_inserter(embedded),
                 [](SymbolDefine* entry) { return entry->isEmbed(); });
    writeSymbols(embedded, node, document);
}

void ISymbolManager::readSymbols(std::vector<SymbolDefine*>& entries, const XmlNode* node)
{
    // Other child elements are ignored.
    for (const XmlNode* child = node->first_node("SymbolDefine"); child; child = child->next_sibling("SymbolDefine")) {
        auto* entry = new SymbolDefine();
        entry->fromXml(child);
        entries.push_back(entry);
    }
}

void ISymbolManager::writeSymbols(const std::vector<SymbolDefine*>& entries, XmlNode* parent, XmlDocument* document)
{
    for (SymbolDefine* entry : entries)
        parent->append_node(entry->toXml(document));
}
