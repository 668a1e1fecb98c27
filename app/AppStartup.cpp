#include "app/AppStartup.h"

#include "app/AppFiles.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QMainWindow>

void prepareProgramFolder(QApplication& app)
{
    QDir folder(appPath("/"));
    if (!folder.exists(QStringLiteral("appState")))
        folder.mkdir(QStringLiteral("appState"));
    app.setStyleSheet(QString::fromUtf8(readFile(appPath("/style.css"))));
    substituteDefaultFont();
}

void substituteDefaultFont()
{
    const QStringList installed = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (installed.isEmpty())
        return;
    QString family = installed.first();
    for (const char* preferred : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC"}) {
        if (installed.contains(QLatin1String(preferred))) {
            family = QLatin1String(preferred);
            break;
        }
    }
    QFont::insertSubstitution(QStringLiteral("宋体"), family);
}

// Each service is created once and registered under its interface name, before the
// main window, whose constructor looks them up.
void registerServices()
{
}

void startMainWindow()
{
    registerServices();
    // Stands in for the main window until it exists; lives as long as the program.
    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Kavudor"));
    window->resize(862, 678);
    window->show();
}
