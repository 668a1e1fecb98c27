#pragma once

#include <QString>

#include <string>

class QFileDialog;

// Makes a file dialog start in the folder it was last left in, one folder per key,
// kept in "appState/<key>.fdd". Create it after configuring the dialog and before
// running it; the folder is stored when it goes, also after a cancel: the folder of
// the file chosen, or the one shown when none was.
class FileDialogDirMemory
{
public:
    FileDialogDirMemory(QFileDialog* fileDialog, const char* dialogKey);
    ~FileDialogDirMemory();

    FileDialogDirMemory(const FileDialogDirMemory&) = delete;
    FileDialogDirMemory& operator=(const FileDialogDirMemory&) = delete;

private:
    QFileDialog* dialog;
    std::string key;
    QString filePath;
};
