/*
 * Holds the symbol dock's modal dialogs behind two replaceable hooks. Function-local statics keep
 * a file chooser and a removal refusal set by tests; chooseFile and refuseRemoval call them when
 * set and otherwise fall back to a Qt file dialog and a critical message box. The import refusal
 * always uses a message box parented to the dock.
 */
#include "view/QSymbolBrowser.h"

#include "symbols/FileDialogDirMemory.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QSymbolBrowser::FileChooser& fileChooser()
{
    // Built on first use and shared by every browser; an empty function means the real dialog is
    // used.
    static QSymbolBrowser::FileChooser chooser;
    return chooser;
}

QSymbolBrowser::RemovalRefusal& removalRefusal()
{
    static QSymbolBrowser::RemovalRefusal refusal;
    return refusal;
}

} // namespace

void QSymbolBrowser::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

void QSymbolBrowser::setRemovalRefusal(RemovalRefusal refusal)
{
    removalRefusal() = std::move(refusal);
}

QString QSymbolBrowser::chooseDxfFile(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QStringLiteral("AutoCad Dxf files (*.dxf)"));
    FileDialogDirMemory folderMemory(&dialog, "dxfimport");
    // A rejected dialog, or one with no file chosen, gives an empty string, which onExportClick
    // treats as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

QString QSymbolBrowser::chooseFile(QWidget* parent)
{
    return fileChooser() ? fileChooser()(parent) : chooseDxfFile(parent);
}

void QSymbolBrowser::refuseRemoval(const QString& title, const QString& text)
{
    // A set hook replaces the message box entirely.
    if (removalRefusal())
        removalRefusal()(title, text);
    else
        QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
}

void QSymbolBrowser::refuseImport(const QString& path, ISymbolManager::ImportRefusal refusal)
{
    // Any refusal other than NothingToDraw, None included, gets the unreadable-file reason.
    const QString reason = refusal == ISymbolManager::ImportRefusal::NothingToDraw
                               ? QStringLiteral(u"文件中没有可以绘制的图形（直线、圆弧、圆、多段线或椭圆）")
                               : QStringLiteral(u"文件无法读取，或者不是 DXF 图纸");
    QMessageBox::critical(this, QStringLiteral(u"导入失败"),
                          QStringLiteral(u"导入 ") + QDir::toNativeSeparators(path) + QStringLiteral(u" 失败：") + reason,
                          QMessageBox::Ok);
}
