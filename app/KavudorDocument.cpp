/*
 * Holds the main window's document commands: new, open, save, save as, undo, redo and delete, plus
 * the DXF drawing written beside each saved document. Saving goes through writeDocument, which
 * writes the drawing only after the document is written. maybeSave and onNewFile report through
 * the proceed and saveAsCancelled fields, which doOpen and maybeSave read right after the call, so
 * those fields hold only straight after the call that sets them. Undo, redo and delete all wait on
 * canEditNow.
 */
#include "app/Kavudor.h"

#include "app/QWallOpWidget.h"
#include "app/RecentFile.h"
#include "model/HomeDocument.h"
#include "model/ICommandManager.h"
#include "model/IEmbeddedSymbols.h"
#include "model/ServiceRegistry.h"
#include "symbols/DxfExporter.h"
#include "symbols/IExportManager.h"
#include "view/Home2DView.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"
#include "view/QHomeScene2D.h"
#include "view/TransformGesture.h"

namespace {

const QString errorTitle = QStringLiteral("错误");

} // namespace

QString Kavudor::dxfPathBeside(const QString& documentPath)
{
    const QString suffix = QStringLiteral(".hom");
    // Example: "plan.HOM" becomes "plan.dxf", while "plan.txt" becomes "plan.txt.dxf".
    if (documentPath.endsWith(suffix, Qt::CaseInsensitive))
        return documentPath.left(documentPath.size() - suffix.size()) + QStringLiteral(".dxf");
    return documentPath + QStringLiteral(".dxf");
}

void Kavudor::createDocument()
{
    // One document for the whole run: New and Open empty and refill it.
    if (!HomeDocument::current())
        HomeDocument::newDocument();
}

bool Kavudor::maybeSave()
{
    // proceed starts false, so every early return below, Cancel included, tells onNewFile not to
    // go on.
    proceed = false;
    if (!modified) {
        proceed = true;
        return true;
    }
    const QMessageBox::StandardButton answer = dialogs->askSaveDocument();
    // Cancel, or any other answer such as closing the box, keeps the document.
    if (answer != QMessageBox::Save && answer != QMessageBox::Discard)
        return false;
    if (answer == QMessageBox::Save) {
        // Reset before onSave because only onSaveAs sets it, on a cancelled dialog; saving to a
        // known name never touches it.
        saveAsCancelled = false;
        onSave();
        // A failed write leaves the document modified just as a cancelled Save As does.
        if (saveAsCancelled || modified)
            return false;
    }
    proceed = true;
    return true;
}

void Kavudor::onNewFile()
{
    // Cleared here too because this method can return before maybeSave runs, when there is no
    // document, and doOpen reads proceed afterwards.
    proceed = false;
    if (!HomeDocument::current() || !maybeSave())
        return;
    // The selection goes before the entities it points at.
    findService<IObjectEditor>("IObjectEditor")->selectEntity(nullptr, 0);
    IViewService2D::instance()->clearHandlers();
    HomeDocument::current()->clear();
    if (IEmbeddedSymbols* symbols = IEmbeddedSymbols::find())
        symbols->loadEmbeddedSymbols(nullptr);
    modified = false;
    currentFile.clear();
    updateWindowTitle();
}

void Kavudor::onOpen()
{
    if (!HomeDocument::current())
        return;
    const QString path = dialogs->openDocumentFile();
    if (!path.isEmpty())
        doOpen(path);
}

void Kavudor::openRecentFile(const QString& path)
{
    doOpen(path);
}

// A file that cannot be read or is refused leaves the empty plan of New, under no name.
void Kavudor::doOpen(const QString& path)
{
    onNewFile();
    if (!proceed)
        return;
    IViewService2D::instance()->clearHandlers();
    if (!HomeDocument::current()->loadFromFile(path)) {
        dialogs->showError(this, errorTitle,
                           QStringLiteral("打开 ") + path + QStringLiteral(" 文件失败，文件无法读取或者不是设计文档"));
        return;
    }
    currentFile = path;
    modified = false;
    updateWindowTitle();
    // The path joins the recent list and the menu is refilled so it shows there at once.
    RecentFile::instance().addFile(path);
    RecentFile::instance().fillMenu(mainMenu);
    ribbon->clickSelectTool();
    showPlan();
}

// Wherever the view was scrolled to, the plan opened is in sight.
void Kavudor::showPlan()
{
    const BoundingBox2D contents = ui.centralWidget->scene()->planBox();
    if (!contents.isEmpty())
        ui.centralWidget->centreOn((contents.min + contents.max) * 0.5f);
}

void Kavudor::onSave()
{
    if (!HomeDocument::current())
        return;
    if (currentFile.isEmpty()) {
        onSaveAs();
        return;
    }
    // On a failed write the modified mark stays set, which maybeSave reads as a failed save.
    if (!writeDocument(currentFile))
        return;
    modified = false;
    updateWindowTitle();
}

void Kavudor::onSaveAs()
{
    if (!HomeDocument::current())
        return;
    const QString path = dialogs->saveDocumentFile();
    if (path.isEmpty()) {
        // Read by maybeSave to tell a cancelled dialog from a completed save.
        saveAsCancelled = true;
        return;
    }
    if (!writeDocument(path))
        return;
    currentFile = path;
    modified = false;
    RecentFile::instance().addFile(path);
    RecentFile::instance().fillMenu(mainMenu);
    updateWindowTitle();
}

bool Kavudor::writeDocument(const QString& path)
{
    QString reason;
    if (!HomeDocument::current()->saveToFile(path, &reason)) {
        dialogs->showError(this, errorTitle,
                           QStringLiteral("保存 ") + path + QStringLiteral(" 文件失败，设计文档没有保存：") + reason);
        return false;
    }
    exportDxfBesideDocument(path);
    return true;
}

// The document is saved already; a drawing that could not be written changes nothing else.
void Kavudor::exportDxfBesideDocument(const QString& documentPath)
{
    const QString dxfPath = dxfPathBeside(documentPath);
    const std::unique_ptr<DxfExporter> exporter(IExportManager::find()->createDxfExporter());
    if (!exporter->exportDxf(dxfPath))
        dialogs->showError(this, errorTitle,
                           QStringLiteral("导出 ") + dxfPath
                               + QStringLiteral(" 文件失败，有可能文件被 AutoCAD 或是别的程序打开，该错误不影响设计文档的保存"));
}

bool Kavudor::canEditNow()
{
    // Undo, redo and delete all check this, so a key pressed during a drag or before the document
    // exists does nothing.
    return HomeDocument::current() && !TransformGesture::isRunning();
}

void Kavudor::onUndo()
{
    if (canEditNow())
        ICommandManager::find()->undo();
}

void Kavudor::onRedo()
{
    if (canEditNow())
        ICommandManager::find()->redo();
}

void Kavudor::onDel()
{
    if (canEditNow())
        ribbon->deleteSelection();
}
