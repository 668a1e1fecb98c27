#pragma once

#include <QString>

// The fixed texts that code (rather than a form) puts on the screen or into the model.
namespace UiText {
QString menu();
QString file();
QString newFile();
QString open();
QString save();
QString saveAs();
QString edit();
QString undo();
QString redo();
QString deleteText();
QString exit();
QString documentModified();
QString askSaveDocument();
QString objectLibrary();
QString autoShowProperties();
QString directionFree();
QString directionHorizontal();
QString directionVertical();
QString defaultText();
QString defaultFont();
QString wallThicknessHint();
} // namespace UiText
