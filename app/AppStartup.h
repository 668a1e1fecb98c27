#pragma once

#include <functional>

class IService;
class QApplication;

// Start-up after the program folder is known: the "appState" folder, the style sheet
// and the default text font.
void prepareProgramFolder(QApplication& app);
// The stored default font "宋体" is drawn with an installed CJK family.
void substituteDefaultFont();

// Makes the seven services, in the order they are registered, and hands each to add
// with its interface name.
void createServices(const std::function<void(IService* service, const char* name)>& add);
// The view's deferred operations go to the application's queue.
void installDeferredQueue();
void registerServices();
// The services, the main window shown, and the version check.
void startMainWindow();
// Writes the form's layout, as wide as the ribbon, as the default layout files beside
// the program; the build runs the program for this (KAVUDOR_WRITE_DEFAULT_LAYOUT set,
// offscreen).
int writeDefaultLayout();
