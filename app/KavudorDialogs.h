#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The main window's questions to the user: the save question, the document file
// dialogs and the error box. The default asks with the real dialogs; tests answer
// with their own.
class KavudorDialogs
{
public:
    virtual ~KavudorDialogs() = default;

    // Save, Discard or Cancel (Escape answers Cancel).
    virtual QMessageBox::StandardButton askSaveDocument();
    // The document to open, empty when the user cancelled.
    virtual QString openDocumentFile();
    // The file to save the document as, empty when the user cancelled; a name typed
    // without suffix gets ".hom", and the dialog asks before a file is replaced.
    virtual QString saveDocumentFile();
    virtual void showError(QWidget* parent, const QString& title, const QString& text);
};
