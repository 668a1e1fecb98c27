#pragma once

#include "ui_QSymbolBrowser.h"

#include "model/SignalSafer.h"
#include "symbols/ISymbolManager.h"

#include <QString>
#include <QWidget>

#include <functional>

class HomeObject;
class QListWidgetItem;
class SymbolDefine;

// The symbol dock: the built-in symbols on one page, the document's imported ones
// on the other with import, remove and find-references buttons. A click on an icon
// makes its symbol the library's current one, and the icon of the current symbol is
// the only one shown picked. Each item keeps its entry's address
// under Qt::UserRole; the entry is looked up in the library before it is used, since
// New and Open destroy embedded entries behind the system page's back.
class QSymbolBrowser : public QWidget
{
    Q_OBJECT

public:
    // The DXF file the user chose, or empty after a cancel.
    using FileChooser = std::function<QString(QWidget* parent)>;
    // Tells the user, modally, that a used symbol cannot be removed.
    using RemovalRefusal = std::function<void(const QString& title, const QString& text)>;

    explicit QSymbolBrowser(QWidget* parent = nullptr);
    ~QSymbolBrowser() override;

    static void fillSymbolItem(SymbolDefine* entry, QListWidgetItem* item);
    // The entry an item stands for, while the library still holds it; else null.
    static SymbolDefine* itemEntry(const QListWidgetItem* item);
    void rebuildEmbeddedList();

    // Seams for the modal dialogs, so tests can answer them; null restores the real ones.
    static void setFileChooser(FileChooser chooser);
    static void setRemovalRefusal(RemovalRefusal refusal);
    // The real import dialog, its folder remembered under "dxfimport".
    static QString chooseDxfFile(QWidget* parent);

    Ui_QSymbolBrowser ui;

Q_SIGNALS:
    // Find-references found a placed object and is about to select it; the select tool
    // is to be armed now, so that the next press in the plan edits the object.
    void referenceFound();

public slots:
    void onExportClick();
    void onEmbedClick(QListWidgetItem* item);
    void onSysClick(QListWidgetItem* item);
    void onRemoveClick();
    void onFindRef();

private:
    SymbolDefine* selectedEmbeddedEntry() const;
    // Selects the icon of the symbol on whichever page shows it, and no other; none for null.
    void showPick(DxfSymbol* symbol);
    // Centres the plan view on the object and makes it the only selected entity.
    static void showFound(HomeObject* object);
    static QString chooseFile(QWidget* parent);
    static void refuseRemoval(const QString& title, const QString& text);
    // Tells the user, modally, which file was not imported and why.
    void refuseImport(const QString& path, ISymbolManager::ImportRefusal refusal);

    SignalSafer<void()> m_symbolsWatch;
    SignalSafer<void(DxfSymbol*)> m_pickWatch;
    // Find-references walks the users of one symbol, one per click.
    QString m_findUrl;
    int m_findIndex = -1;
};
