/*
 * Starts the application. A crash-notice run shows its notice and exits before anything else.
 * Otherwise the crash handler and the log come first, then the Qt application and its translation
 * when the resource loads, then the app folder, paths and keys taken from the settings, and class
 * registration. Last comes either the default-layout writer or the main window and its event loop.
 */
#include "model/AppFiles.h"
#include "model/AppLog.h"
#include "app/AppSettings.h"
#include "app/AppStartup.h"
#include "app/ClassRegistration.h"
#include "app/CrashHandler.h"
#include "app/CrashNotice.h"
#include "app/QKavudorApp.h"
#include "model/HomeDocument.h"

#include <QFile>
#include <QTranslator>

int main(int argc, char* argv[])
{
    if (isCrashNoticeProcess())
        return showCrashNotice(argc, argv);

    installCrashHandler();
    installAppLogMessageHandler();
    appLog("app is start");
    QKavudorApp app(argc, argv);
    QTranslator translator;
    if (translator.load(QStringLiteral(":/qm/qt_zh_CN.qm")))
        app.installTranslator(&translator);
    initAppDir();
    setCrashLauncherPath(QFile::encodeName(AppSettings::instance().launcherPath()).constData());
    HomeDocument::setFileKey(AppSettings::instance().fileKey());
    prepareProgramFolder(app);
    registerAllClasses();
    // The build makes the default layout files this way.
    if (qEnvironmentVariableIsSet("KAVUDOR_WRITE_DEFAULT_LAYOUT"))
        return writeDefaultLayout();
    startMainWindow();
    return app.exec();
}
