#include "view/QSymbolBrowser.h"

#include "symbols/FileDialogDirMemory.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

QSymbolBrowser::FileChooser& fileChooser()
{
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
    if (removalRefusal())
        removalRefusal()(title, text);
    else
        QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
}
