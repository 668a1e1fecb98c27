/*
 * Restores a file dialog's starting folder from a per-key file under appState when this object is
 * built, and writes the folder back when it is destroyed. The destructor reads the dialog, so the
 * dialog must outlive this object.
 */
#include "symbols/FileDialogDirMemory.h"

#include "model/AppFiles.h"

#include <QFileDialog>
#include <QFileInfo>

FileDialogDirMemory::FileDialogDirMemory(QFileDialog* fileDialog, const char* dialogKey)
    : dialog(fileDialog)
    , key(dialogKey)
    , filePath(appPath("/appState/") + QString::fromUtf8(dialogKey) + QStringLiteral(".fdd"))
{
    // If nothing is read (empty bytes), the dialog keeps whatever directory it was configured
    // with.
    const QByteArray folder = readFile(filePath);
    if (!folder.isEmpty())
        dialog->setDirectory(QString::fromUtf8(folder));
}

FileDialogDirMemory::~FileDialogDirMemory()
{
    // A chosen file may lie outside the folder shown, when its full path was typed.
    const QStringList chosen = dialog->result() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    // An accepted dialog with files stores the first file's folder. Otherwise it stores the folder
    // that was displayed.
    const QString folder =
        chosen.isEmpty() ? dialog->directory().absolutePath() : QFileInfo(chosen.front()).absolutePath();
    writeFile(folder.toUtf8(), filePath);
}
