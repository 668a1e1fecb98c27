#pragma once

#include <QString>

// The ribbon's questions to the user: the export file dialogs and the error box. The
// default asks with the real dialogs; tests answer with their own.
class RibbonDialogs
{
public:
    virtual ~RibbonDialogs() = default;

    // The PNG file to write, empty when the user cancelled. An existing file is
    // replaced without asking.
    virtual QString imageFile();
    // The DXF file to write, empty when the user cancelled; the dialog asks before an
    // existing file is replaced.
    virtual QString dxfFile();
    virtual void showError(const QString& title, const QString& text);
};
