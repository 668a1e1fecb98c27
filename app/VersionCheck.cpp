/*
 * Runs the update check. checkVersion reads the installed version from an XML file and, when an
 * update server is configured, asks the server for its version. onVersionReply gets the reply,
 * asks the user, and on Yes closes the main window with updateWanted set. The main window's close
 * handling calls launchUpdaterIfWanted, which starts the launcher only during that close. The
 * question and the program start go through replaceable hooks kept in function-local statics.
 */
#include "app/VersionCheck.h"

#include "app/AppSettings.h"
#include "app/HttpRequest.h"
#include "model/AppFiles.h"
#include "model/AppLog.h"
#include "model/HomeDocument.h"
#include "model/PropertyXml.h"
#include "model/XmlNesting.h"

#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QWidget>

#include <optional>

namespace {

std::function<bool()>& updateQuestion()
{
    static std::function<bool()> question;
    return question;
}

std::function<bool(const QString&, const QStringList&)>& launcherStarter()
{
    static std::function<bool(const QString&, const QStringList&)> starter;
    return starter;
}

// Set only while the main window handles the close that the user's Yes asked for.
bool updateWanted = false;

// A set hook answers instead of the message box.
bool askUpdate()
{
    if (updateQuestion())
        return updateQuestion()();
    return QMessageBox::question(nullptr, QStringLiteral("检查新版本"), QStringLiteral("程序有新版本，是否要下载更新？"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
           == QMessageBox::Yes;
}

std::optional<int> decimalNumber(const QString& text)
{
    bool ok = false;
    // Only base 10 is read, so "0x10" is no number; a value outside int's range also fails.
    const int number = text.toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// The text of "TotalVersion" under the first element of "/fversion.dat", when it is a
// decimal number.
std::optional<QString> installedVersion()
{
    QByteArray text = readFile(appPath("/fversion.dat"));
    if (text.isEmpty())
        return std::nullopt;
    // The parser recurses once per level.
    if (xmlNestingDepth(text.constData(), HomeDocument::maxXmlDepth) > HomeDocument::maxXmlDepth) {
        appLog("version check: fversion.dat nests too deep");
        return std::nullopt;
    }
    XmlDocument document;
    try {
        document.parse<0>(text.data());
    } catch (const std::exception& error) {
        appLog("version check: fversion.dat is not well-formed (%s)", error.what());
        return std::nullopt;
    }
    const XmlNode* root = document.first_node();
    const XmlNode* version = root ? root->first_node("TotalVersion") : nullptr;
    // A missing root or TotalVersion gives an empty string, which the number check below rejects.
    const QString installed =
        version ? QString::fromUtf8(version->value(), int(version->value_size())).trimmed() : QString();
    if (!decimalNumber(installed)) {
        appLog("version check: fversion.dat holds no version number");
        return std::nullopt;
    }
    return installed;
}

} // namespace

void checkVersion(QWidget* mainWindow)
{
    if (httpOptions().host.isEmpty())
        return;
    const std::optional<QString> installed = installedVersion();
    if (!installed)
        return;
    httpGet(QStringLiteral("/get_version.ashx"),
            [window = QPointer<QWidget>(mainWindow), installed = *installed](const QByteArray& body, bool error) {
                if (window)
                    onVersionReply(window, installed, body, error);
            });
}

void onVersionReply(QWidget* mainWindow, const QString& installed, const QByteArray& body, bool error)
{
    if (error) {
        appLog("version check: no answer from the update server");
        return;
    }
    const std::optional<int> remote = decimalNumber(QString::fromUtf8(body));
    if (!remote) {
        appLog("version check: the update server's answer is not a version number");
        return;
    }
    // Versions compare as numbers, so "07" and "7" are equal; any difference, higher or lower,
    // asks the user.
    if (remote == decimalNumber(installed) || !askUpdate())
        return;
    // The flag is true only inside close(), so the launcher starts only from this close; a refused
    // close leaves the flag false afterwards.
    updateWanted = true;
    mainWindow->close();
    updateWanted = false;
}

void launchUpdaterIfWanted()
{
    if (!updateWanted)
        return;
    // The flag is cleared first, so a second call during the same close starts nothing.
    updateWanted = false;
    launchUpdater();
}

void launchUpdater()
{
    const QString program = AppSettings::instance().launcherPath();
    // A set starter replaces QProcess::startDetached; either way the result says whether the
    // program started.
    const bool started = launcherStarter() ? launcherStarter()(program, {}) : QProcess::startDetached(program, {});
    if (!started)
        appLog("version check: the launcher could not be started");
}

void setUpdateQuestion(std::function<bool()> question)
{
    updateQuestion() = std::move(question);
}

void setLauncherStarter(std::function<bool(const QString& program, const QStringList& arguments)> starter)
{
    launcherStarter() = std::move(starter);
}
