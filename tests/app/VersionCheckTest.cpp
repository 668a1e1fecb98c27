/*
 * Exercises the startup version check against a local HTTP server: the installed total version
 * comes from fversion.dat in a temporary app directory, a reply body is compared with it, and only
 * a differing number leads to the update question. The fixture swaps the question and the launcher
 * starter for lambdas that count questions and record launches. It also sends debug output into a
 * string, and TearDown puts every hook back. A Yes closes the main window, and the launcher starts
 * only from an accepted close, through the stub window's closeEvent.
 */
#include "app/VersionCheck.h"

#include "app/HttpRequest.h"
#include "app/LastOps.h"
#include "model/AppFiles.h"
#include "model/AppLog.h"
#include "support/LoopbackHttpServer.h"

#include <QCloseEvent>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Behaviour = LoopbackHttpServer::Behaviour;

// Stands in for the main window: it accepts or refuses a close, and after an accepted
// close makes the call the main window makes.
class StubMainWindow : public QWidget
{
public:
    // When false, closeEvent refuses the close, so the window stays visible and
    // launchUpdaterIfWanted is never reached.
    bool acceptClose = true;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // A refused close leaves the window open and asks for no launch; only an accepted close
        // goes on to launchUpdaterIfWanted.
        event->setAccepted(acceptClose);
        if (acceptClose)
            launchUpdaterIfWanted();
    }
};

class VersionCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Points the app at the temporary directory, so each test reads its own fversion.dat and
        // nothing outside it.
        setAppDirForTest(temp.path());
        resetAppLogPathForTest();
        // Debug output is collected into log instead of being printed.
        setDebugOutputSink([this](const char* text) { log += text; });
        // The default installed version is 5, so a reply of "5" counts as the same version.
        writeInstalled("<Version><TotalVersion>5</TotalVersion></Version>");
        // Each question is counted and answered with answerYes, which is false unless a test sets
        // it.
        setUpdateQuestion([this] {
            ++questions;
            return answerYes;
        });
        // Records the program and arguments instead of starting a process, and reports success.
        setLauncherStarter([this](const QString& program, const QStringList& arguments) {
            launches.push_back({program, arguments});
            return true;
        });
        // Shown so that isVisible tells whether a Yes closed it.
        window.show();
    }

    void TearDown() override
    {
        // Pending last operations run while the question and launcher stubs are still in place;
        // only then are the hooks cleared.
        runLastOps();
        setUpdateQuestion({});
        setLauncherStarter({});
        setHttpOptionsForTest(std::nullopt);
        setDebugOutputSink({});
        resetAppLogPathForTest();
        setAppDirForTest(QString());
    }

    void writeInstalled(const QByteArray& text) { ASSERT_TRUE(writeFile(text, temp.filePath("fversion.dat"))); }

    // Runs the check to its end: every reply finished, its completion run, and gone.
    void check(quint16 port)
    {
        // Must come before checkVersion so that the request goes to the given loopback port.
        sendRequestsTo(port);
        checkVersion(&window);
        // Replies are found as children of the shared network manager; the wait gives up after
        // 30000 ms, and the check then fails.
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                for (QNetworkReply* reply : httpNetwork().findChildren<QNetworkReply*>()) {
                    if (!reply->isFinished())
                        return false;
                }
                return true;
            },
            30000));
        runLastOps();
    }

    void checkAgainst(Behaviour behaviour, const QByteArray& answer)
    {
        // The server lives only for this one check and is destroyed after it.
        LoopbackHttpServer server(behaviour, answer);
        check(server.port());
    }

    QTemporaryDir temp;
    StubMainWindow window;
    int questions = 0;
    bool answerYes = false;
    std::vector<std::pair<QString, QStringList>> launches;
    QString log;
};

TEST_F(VersionCheckTest, OnlyASuccessfulReplyWithAnotherVersionNumberAsks)
{
    struct Case
    {
        Behaviour behaviour;
        QByteArray answer;
        bool asks;
        const char* why;
    };
    auto ok = [](const QByteArray& body) { return LoopbackHttpServer::response(200, body); };
    // Only a 200 reply whose trimmed body is a decimal number other than 5 asks. Twenty nines
    // exceed even a 64-bit integer. The huge body carries 64 KiB of spaces after "6" and no
    // length, and the slow reply promises 3 bytes but sends 1, so neither asks.
    const Case cases[] = {
        {Behaviour::Answer, ok("5"), false, "same version"},
        {Behaviour::Answer, ok(" 5\r\n"), false, "same version, white space around"},
        {Behaviour::Answer, ok("6"), true, "newer"},
        {Behaviour::Answer, ok("4"), true, "older"},
        {Behaviour::Answer, ok("6a"), false, "not a decimal number"},
        {Behaviour::Answer, ok("1.0.3"), false, "not a decimal number"},
        {Behaviour::Answer, ok(""), false, "empty body"},
        {Behaviour::Answer, ok("99999999999999999999"), false, "beyond any version number"},
        {Behaviour::Answer, LoopbackHttpServer::response(404, "6"), false, "error page"},
        {Behaviour::Answer, LoopbackHttpServer::response(503, "6"), false, "server error"},
        {Behaviour::Answer, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n6" + QByteArray(64 * 1024, ' '), false,
         "huge body"},
        {Behaviour::Answer, "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n6", false, "slow reply"},
        {Behaviour::Drop, {}, false, "dropped connection"},
        {Behaviour::Silent, {}, false, "no reply"},
    };
    // questions is reset for each case, while launches builds up over all of them and is checked
    // once at the end.
    for (const Case& c : cases) {
        questions = 0;
        checkAgainst(c.behaviour, c.answer);
        EXPECT_EQ(questions, c.asks ? 1 : 0) << c.why;
        // answerYes is false here, so even a case that asks must leave the window open.
        EXPECT_TRUE(window.isVisible()) << c.why << ": the answer was No";
    }
    EXPECT_TRUE(launches.empty());
}

TEST_F(VersionCheckTest, ARefusedPortAsksNothing)
{
    // Nothing listens on this port, so the connection is refused and no question follows.
    const quint16 port = LoopbackHttpServer::refusedPort();
    check(port);
    EXPECT_EQ(questions, 0);
}

TEST_F(VersionCheckTest, NoRequestWithoutAHostOrAWellFormedInstalledVersion)
{
    struct Case
    {
        QString host;
        QByteArray installed;
        const char* why;
    };
    const Case cases[] = {
        {QString(), "<Version><TotalVersion>5</TotalVersion></Version>", "empty host"},
        {"127.0.0.1", "", "no version file"},
        {"127.0.0.1", "<Version><TotalVersion>5</Version>", "not well-formed"},
        {"127.0.0.1", "<Version><Total>5</Total></Version>", "no TotalVersion"},
        {"127.0.0.1", "<TotalVersion>5</TotalVersion>", "TotalVersion is the first element itself"},
        {"127.0.0.1", "<Version><TotalVersion>five</TotalVersion></Version>", "not a number"},
        {"127.0.0.1", QByteArray(100000, '<'), "garbage"},
        {"127.0.0.1", QByteArray("<a>").repeated(5000), "nested deeper than the parser may recurse"},
    };
    for (const Case& c : cases) {
        // The server would answer "6" in each case, so any request that did go out would end in a
        // question.
        LoopbackHttpServer server(Behaviour::Answer, LoopbackHttpServer::response(200, "6"));
        sendRequestsTo(server.port(), c.host);
        writeInstalled(c.installed);
        checkVersion(&window);
        // No reply object right after checkVersion shows that no request was created at all.
        EXPECT_EQ(httpNetwork().findChild<QNetworkReply*>(), nullptr) << c.why;
        // Gives a connection that might still be on its way 20 ms to reach the server before
        // connections are counted.
        QTest::qWait(20);
        runLastOps();
        EXPECT_EQ(server.connections(), 0) << c.why;
    }
    EXPECT_EQ(questions, 0);
}

TEST_F(VersionCheckTest, YesStartsTheLauncherOnceTheMainWindowHasClosed)
{
    // Yes closes the window, and the stub accepts the close, so exactly one launch is recorded.
    answerYes = true;
    checkAgainst(Behaviour::Answer, LoopbackHttpServer::response(200, "6"));
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(QDir::isAbsolutePath(launches[0].first)) << launches[0].first.toStdString();
    // An absolute path ending in the launcher's file name, started with no arguments.
    EXPECT_TRUE(launches[0].first.endsWith("/KavudorLuancher.exe"));
    EXPECT_TRUE(launches[0].second.isEmpty());
}

TEST_F(VersionCheckTest, YesWithARefusedCloseStartsNothingNowOrAtALaterClose)
{
    answerYes = true;
    // The user cancels the close that the Yes asks for.
    window.acceptClose = false;
    checkAgainst(Behaviour::Answer, LoopbackHttpServer::response(200, "6"));
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(window.isVisible()) << "the user cancelled the close";
    EXPECT_TRUE(launches.empty());

    // A later close that is accepted still starts nothing, so the wish to update does not outlive
    // the refused close.
    window.acceptClose = true;
    window.close();
    EXPECT_TRUE(launches.empty()) << "a later, ordinary close is not an update";
}

TEST_F(VersionCheckTest, NoLeavesTheWindowOpenAndStartsNothing)
{
    checkAgainst(Behaviour::Answer, LoopbackHttpServer::response(200, "7"));
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(window.isVisible());
    window.close();
    EXPECT_TRUE(launches.empty());
}

TEST_F(VersionCheckTest, AWindowGoneBeforeTheReplyAsksNothing)
{
    LoopbackHttpServer server(Behaviour::Answer, LoopbackHttpServer::response(200, "6"));
    sendRequestsTo(server.port());
    // The window is deleted before the reply arrives, and the reply must then ask nothing.
    auto* early = new StubMainWindow;
    checkVersion(early);
    delete early;
    // Assumes the check made exactly one reply and waits for it to finish.
    EXPECT_TRUE(QTest::qWaitFor([] { return httpNetwork().findChild<QNetworkReply*>()->isFinished(); }, 30000));
    runLastOps();
    EXPECT_EQ(questions, 0);
}

} // namespace
