/*
 * Recognises the crash-notice run by its environment marker and, in that run, shows the crash
 * message in a message box, with Qt's Chinese translations when they load.
 */
#include "app/CrashNotice.h"

#include "app/CrashHandler.h"

#include <QApplication>
#include <QMessageBox>
#include <QTranslator>

bool isCrashNoticeProcess()
{
    return qEnvironmentVariableIsSet(crashNoticeVariable);
}

int showCrashNotice(int& argc, char** argv)
{
    QApplication app(argc, argv);
    QTranslator translator;
    if (translator.load(QStringLiteral(":/qm/qt_zh_CN.qm")))
        app.installTranslator(&translator);
    QMessageBox::information(nullptr, QStringLiteral("提示"), QString::fromUtf8(crashMessage), QMessageBox::Ok);
    return 0;
}
