#pragma once

class QApplication;

// Start-up after the program folder is known: the "appState" folder, the style sheet
// and the default text font.
void prepareProgramFolder(QApplication& app);
// The stored default font "宋体" is drawn with an installed CJK family.
void substituteDefaultFont();

void registerServices();
void startMainWindow();
