/*
 * Builds the ribbon's file dialogs and error box. Both file dialogs use Qt's own widget instead of
 * the native one. Each hands the dialog to a FileDialogDirMemory under its own key, and that
 * object lives while the dialog runs.
 */
#include "app/RibbonDialogs.h"

#include "symbols/FileDialogDirMemory.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

QString firstSelected(QFileDialog& dialog)
{
    // A cancel and an accept with nothing chosen both give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

} // namespace

QString RibbonDialogs::imageFile()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QStringLiteral("Image files (*.png)"));
    // A typed name without a suffix gets png added.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    FileDialogDirMemory memory(&dialog, "importImg");
    return firstSelected(dialog);
}

QString RibbonDialogs::dxfFile()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(QStringLiteral("导出CAD dxf文件"));
    dialog.setNameFilter(QStringLiteral("Drawing Interchange Format files (*.dxf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("dxf"));
    FileDialogDirMemory memory(&dialog, "expcadselect");
    return firstSelected(dialog);
}

void RibbonDialogs::showError(const QString& title, const QString& text)
{
    QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
}
