#include "symbols/FileDialogDirMemory.h"

#include "model/AppFiles.h"

#include <QFileDialog>

FileDialogDirMemory::FileDialogDirMemory(QFileDialog* fileDialog, const char* dialogKey)
    : dialog(fileDialog)
    , key(dialogKey)
    , filePath(appPath("/appState/") + QString::fromUtf8(dialogKey) + QStringLiteral(".fdd"))
{
    const QByteArray folder = readFile(filePath);
    if (!folder.isEmpty())
        dialog->setDirectory(QString::fromUtf8(folder));
}

FileDialogDirMemory::~FileDialogDirMemory()
{
    writeFile(dialog->directory().absolutePath().toUtf8(), filePath);
}
