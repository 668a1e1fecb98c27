/*
 * Builds the symbol dock from the symbol library service: each entry becomes a list item with a
 * 96-pixel preview icon and the entry's address as its data, and that address is looked up again
 * in the library before the item is used. Library signals rebuild the imported page and move the
 * highlight to the current symbol. Clicks set the current symbol, import a DXF file, remove an
 * imported symbol no placed object uses, or step through the placed furniture that uses one,
 * centring the plan view on each.
 */
#include "view/QSymbolBrowser.h"

#include "model/HomeDocument.h"
#include "model/HomeObject.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "symbols/DxfSymbol.h"
#include "symbols/ISymbolManager.h"
#include "symbols/SymbolDefine.h"
#include "view/IObjectEditor.h"
#include "view/IView2D.h"
#include "view/IViewService2D.h"

#include <QGraphicsView>
#include <QPainter>
#include <QPixmap>

#include <memory>
#include <vector>

namespace {

// Looked up on every call, so each use sees whatever service is registered under that name at that
// moment.
ISymbolManager* symbolManager()
{
    return findService<ISymbolManager>("ISymbolManager");
}

// Importing and removing symbols change what a save writes without an undo step, so
// they raise the modified mark themselves.
void announceModification()
{
    // Does nothing when no command manager is found.
    if (ICommandManager* commands = ICommandManager::find())
        commands->notifyChanged();
}

// The active furniture of the plan, in document order.
std::vector<HomeEntityBase*> placedFurniture()
{
    // Empty when no document is current.
    std::vector<HomeEntityBase*> objects;
    if (HomeDocument* document = HomeDocument::current())
        document->collectEntitiesVector(objects, TypeHomeObject);
    return objects;
}

bool usesSymbol(HomeEntityBase* object, const SymbolDefine* entry)
{
    // The cast holds because placedFurniture collects only TypeHomeObject entities; symbols are
    // compared by pointer.
    return static_cast<HomeObject*>(object)->symbol() == entry->dxfSymbol();
}

} // namespace

QSymbolBrowser::QSymbolBrowser(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    // Without the library service both pages stay empty and no library signal is watched.
    if (ISymbolManager* manager = symbolManager()) {
        // Every library entry goes on the system page here, imported ones included; only
        // rebuildEmbeddedList fills the imported page.
        for (SymbolDefine* entry : manager->symbols())
            fillSymbolItem(entry, new QListWidgetItem(ui._lstSysIcons));
        m_symbolsWatch.connectSafe(manager->symbolsChanged, this, &QSymbolBrowser::rebuildEmbeddedList);
        m_pickWatch.connectSafe(manager->currentSymbolChanged, this, &QSymbolBrowser::showPick);
    }
    if (ui._lstSysIcons->count() > 0)
        ui._lstSysIcons->setCurrentRow(0);
    // The import button runs onExportClick, which imports a DXF file into the library.
    connect(ui._btnImportDxf, &QToolButton::clicked, this, &QSymbolBrowser::onExportClick);
    connect(ui._btnRemoveDxf, &QToolButton::clicked, this, &QSymbolBrowser::onRemoveClick);
    connect(ui._btnFindRef, &QToolButton::clicked, this, &QSymbolBrowser::onFindRef);
}

QSymbolBrowser::~QSymbolBrowser() = default;

void QSymbolBrowser::fillSymbolItem(SymbolDefine* entry, QListWidgetItem* item)
{
    item->setText(entry->title());
    // Every icon is a 96 by 96 dark grey square whatever the symbol's size.
    QPixmap pixmap(96, 96);
    pixmap.fill(QColor(48, 48, 48));
    {
        // The painter is scoped so that it finishes on the pixmap before the icon is made from it.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // An entry without a DXF symbol keeps the bare grey square.
        if (const DxfSymbol* symbol = entry->dxfSymbol())
            symbol->renderPreview(&painter, 96, 6, entry->iconScale());
    }
    item->setIcon(QIcon(pixmap));
    // Pointer-sized: a 32-bit integer would cut a 64-bit address.
    item->setData(Qt::UserRole, QVariant::fromValue(quintptr(entry)));
}

SymbolDefine* QSymbolBrowser::itemEntry(const QListWidgetItem* item)
{
    ISymbolManager* manager = symbolManager();
    // Null for a missing item or when no library service is found.
    if (!item || !manager)
        return nullptr;
    // Compared as numbers: the stored address may belong to an entry long destroyed.
    const quintptr address = item->data(Qt::UserRole).value<quintptr>();
    // Only an entry the library lists now is returned, so an item whose entry is gone yields null
    // rather than a dangling pointer.
    for (SymbolDefine* entry : manager->symbols())
        if (quintptr(entry) == address)
            return entry;
    return nullptr;
}

void QSymbolBrowser::rebuildEmbeddedList()
{
    // The page is rebuilt from scratch on each library change, which also drops its highlight.
    ui._lstEmbedIcons->clear();
    // Only entries marked as embedded go on this page.
    for (SymbolDefine* entry : symbolManager()->symbols())
        if (entry->isEmbed())
            fillSymbolItem(entry, new QListWidgetItem(ui._lstEmbedIcons));
    // Sets the highlight again on both pages after the rebuild.
    showPick(symbolManager()->currentSymbol());
}

void QSymbolBrowser::showPick(DxfSymbol* symbol)
{
    for (QListWidget* list : {ui._lstSysIcons, ui._lstEmbedIcons}) {
        QListWidgetItem* picked = nullptr;
        // The search stops at the first matching row; with a null symbol it never runs, so both
        // pages end with nothing selected.
        for (int row = 0; symbol && !picked && row < list->count(); ++row) {
            const SymbolDefine* entry = itemEntry(list->item(row));
            if (entry && entry->dxfSymbol() == symbol)
                picked = list->item(row);
        }
        // Clearing the page with no match keeps the current symbol's icon the only one highlighted
        // across both pages.
        if (picked)
            list->setCurrentItem(picked);
        else
            list->selectionModel()->clear();
    }
}

void QSymbolBrowser::onEmbedClick(QListWidgetItem* item)
{
    if (SymbolDefine* entry = itemEntry(item))
        symbolManager()->setCurrentSymbol(entry->dxfSymbol());
}

void QSymbolBrowser::onSysClick(QListWidgetItem* item)
{
    // Both pages pick a symbol the same way.
    onEmbedClick(item);
}

SymbolDefine* QSymbolBrowser::selectedEmbeddedEntry() const
{
    const QList<QListWidgetItem*> selected = ui._lstEmbedIcons->selectedItems();
    // Only the first selected item counts; null with nothing selected or once its entry has left
    // the library.
    return selected.isEmpty() ? nullptr : itemEntry(selected.front());
}

void QSymbolBrowser::onExportClick()
{
    const QString path = chooseFile(this);
    if (path.isEmpty())
        return;
    // Stays None unless addEmbedded sets a reason; refuseImport reports every value but
    // NothingToDraw as an unreadable file.
    ISymbolManager::ImportRefusal refusal = ISymbolManager::ImportRefusal::None;
    SymbolDefine* entry = symbolManager()->addEmbedded(path, &refusal);
    if (!entry) {
        refuseImport(path, refusal);
        return;
    }
    // The new entry is appended to the imported page directly.
    fillSymbolItem(entry, new QListWidgetItem(ui._lstEmbedIcons));
    announceModification();
}

void QSymbolBrowser::onRemoveClick()
{
    SymbolDefine* entry = selectedEmbeddedEntry();
    if (!entry)
        return;
    // Refused as soon as any placed object uses the entry's symbol, before the list or the library
    // is touched.
    for (HomeEntityBase* object : placedFurniture()) {
        if (usesSymbol(object, entry)) {
            refuseRemoval(QStringLiteral(u"移除失败"),
                          QStringLiteral(u"图元已经在文档中使用，请查找引用，并删除所有引用后再移除图元"));
            return;
        }
    }
    // Out of the list first: the library's signals may rebuild the list meanwhile.
    const int row = ui._lstEmbedIcons->row(ui._lstEmbedIcons->selectedItems().front());
    // The unique_ptr owns the taken item and deletes it on return, after removeSymbol has run.
    std::unique_ptr<QListWidgetItem> item(ui._lstEmbedIcons->takeItem(row));
    symbolManager()->removeSymbol(entry);
    // Taking the item out moved the highlight to its neighbour, which is not picked.
    showPick(symbolManager()->currentSymbol());
    announceModification();
}

void QSymbolBrowser::onFindRef()
{
    SymbolDefine* entry = selectedEmbeddedEntry();
    if (!entry || !entry->dxfSymbol())
        return;
    const QString url = entry->dxfSymbol()->url();
    // Another symbol restarts the walk before the first object; the same symbol continues after
    // the last one shown.
    if (url != m_findUrl) {
        m_findIndex = -1;
        m_findUrl = url;
    }
    const std::vector<HomeEntityBase*> objects = placedFurniture();
    // With users at positions 2 and 5, clicks show 2, then 5, then find nothing and reset, and a
    // fourth click shows 2 again.
    for (int i = m_findIndex + 1; i < int(objects.size()); ++i) {
        if (usesSymbol(objects[std::size_t(i)], entry)) {
            Q_EMIT referenceFound();
            showFound(static_cast<HomeObject*>(objects[std::size_t(i)]));
            // Kept so that the next click searches only past this object.
            m_findIndex = i;
            return;
        }
    }
    // Past the last user: the next click starts again at the first.
    m_findIndex = -1;
}

void QSymbolBrowser::showFound(HomeObject* object)
{
    IViewService2D* views = IViewService2D::instance();
    // Each service may be missing: the view is centred only when one exists, and selection does
    // not depend on it.
    if (IView2D* view = views ? views->view() : nullptr)
        view->widget()->centerOn(object->position().toScenePoint());
    if (IObjectEditor* editor = IObjectEditor::instance())
        editor->selectEntity(object, 0);
}
