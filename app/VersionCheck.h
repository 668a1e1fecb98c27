#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Once per start, right after the main window is shown: asks the update server for its
// version. Nothing is sent without a server in "kavudor.ini" or without a well-formed
// installed version in "/fversion.dat".
void checkVersion(QWidget* mainWindow);

// The end of the version request. Only a successful reply whose body is a decimal number
// other than the installed version asks "程序有新版本，是否要下载更新？"; on Yes the main
// window is asked to close.
void onVersionReply(QWidget* mainWindow, const QString& installed, const QByteArray& body, bool error);

// The main window calls this once it has accepted a close: when the close came from the
// user's Yes to the update question, the launcher starts now. A close that was refused
// starts nothing, and the next start asks again.
void launchUpdaterIfWanted();

// Starts the launcher by its absolute path from "kavudor.ini", without arguments.
void launchUpdater();

// The update question; true on Yes. Empty: the real message box.
void setUpdateQuestion(std::function<bool()> question);
// How a program is started. Empty: detached, with an argument list and no shell.
void setLauncherStarter(std::function<bool(const QString& program, const QStringList& arguments)> starter);
