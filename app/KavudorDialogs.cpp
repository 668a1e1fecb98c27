/*
 * Shows the real save question, file dialogs and error box behind the KavudorDialogs interface.
 * The open and save dialogs share one setup that uses Qt's own dialog, filters for documents and
 * keeps their folder under one remembered key.
 */
#include "app/KavudorDialogs.h"

#include "model/UiText.h"
#include "symbols/FileDialogDirMemory.h"

#include <QFileDialog>

namespace {

const QString documentFilter = QStringLiteral("Home Design files (*.hom)");

// The dialog starts in the folder last used for documents and remembers the one it
// ends in, also after a cancel.
QString firstSelected(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(documentFilter);
    FileDialogDirMemory memory(&dialog, "homedocselect");
    // A cancel, or an accept with no file, gives an empty path, which callers take as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

} // namespace

QMessageBox::StandardButton KavudorDialogs::askSaveDocument()
{
    QMessageBox box;
    box.setText(UiText::documentModified());
    box.setInformativeText(UiText::askSaveDocument());
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    // For standard buttons exec returns the button's value, so the cast gives Save, Discard or
    // Cancel.
    return QMessageBox::StandardButton(box.exec());
}

QString KavudorDialogs::openDocumentFile()
{
    QFileDialog dialog(nullptr, QString(), QString(), QString());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return firstSelected(dialog);
}

QString KavudorDialogs::saveDocumentFile()
{
    QFileDialog dialog(nullptr, QString(), QString(), QString());
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("hom"));
    return firstSelected(dialog);
}

void KavudorDialogs::showError(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}
