/*
 * Exercises httpGet and httpPost against a LoopbackHttpServer that sendRequestsTo points them at.
 * Completions arrive through the event loop and are waited for with qWaitFor. The reply and its
 * QMyWebRequest are released through the LastOps queue, so a runLastOps call after each completion
 * clears them. TearDown flushes that queue and resets the HTTP options, so the next test starts
 * with no leftover replies and default settings.
 */
#include "app/HttpRequest.h"

#include "app/LastOps.h"
#include "app/QMyWebRequest.h"
#include "support/LoopbackHttpServer.h"
#include "support/QtMessageGuard.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Behaviour = LoopbackHttpServer::Behaviour;

class HttpRequestTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        runLastOps();
        setHttpOptionsForTest(std::nullopt);
    }

    struct Outcome
    {
        bool done = false;
        QByteArray body;
        bool error = false;
    };

    // The helper waits up to 30 s for the completion, then runs the queued cleanup so the next row
    // starts without a live reply.
    static Outcome get(quint16 port)
    {
        sendRequestsTo(port);
        Outcome outcome;
        httpGet(QStringLiteral("/get_version.ashx"), [&outcome](const QByteArray& body, bool error) {
            // done marks that the completion ran at all, separately from whether it reported an
            // error.
            outcome = {true, body, error};
        });
        EXPECT_TRUE(QTest::qWaitFor([&outcome] { return outcome.done; }, 30000));
        runLastOps();
        return outcome;
    }
};

// Inside the completion, the reply is still a child of httpNetwork() and the request a child of
// the reply. A single runLastOps then destroys both, which the QPointers show by turning null.
TEST_F(HttpRequestTest, TheBodyReachesTheCompletionAndTheReplyGoesOneTickLater)
{
    LoopbackHttpServer server(Behaviour::Answer, LoopbackHttpServer::response(200, "hello"));
    sendRequestsTo(server.port());
    QPointer<QNetworkReply> reply;
    QPointer<QMyWebRequest> request;
    bool done = false;
    httpGet(QStringLiteral("/get_version.ashx"), [&](const QByteArray& body, bool error) {
        done = true;
        EXPECT_EQ(body, "hello");
        EXPECT_FALSE(error);
        reply = httpNetwork().findChild<QNetworkReply*>();
        request = reply ? reply->findChild<QMyWebRequest*>() : nullptr;
    });
    ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 30000));
    EXPECT_TRUE(server.lastRequest().startsWith("GET /get_version.ashx HTTP/1.1\r\n"));
    ASSERT_FALSE(reply.isNull());
    ASSERT_FALSE(request.isNull());
    runLastOps();
    EXPECT_TRUE(reply.isNull());
    EXPECT_TRUE(request.isNull());
}

TEST_F(HttpRequestTest, FailedOrAbandonedRequestsReportAnErrorAndNoBody)
{
    struct Case
    {
        Behaviour behaviour;
        QByteArray answer;
        const char* why;
        bool aborts; // the request abandons the transfer itself
    };
    // Every row expects the completion to run with error set and an empty body. The aborts rows
    // are the ones where the request itself abandons the transfer, because the body is too large
    // or time runs out.
    const Case cases[] = {
        {Behaviour::Answer, LoopbackHttpServer::response(404, "6"), "error page", false},
        {Behaviour::Answer, LoopbackHttpServer::response(500, "6"), "server error", false},
        {Behaviour::Answer, LoopbackHttpServer::response(301, "6"), "redirect without a target", false},
        {Behaviour::Answer, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n6" + QByteArray(4096, ' '), "body over the bound", true},
        {Behaviour::Answer, "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n6", "announced body over the bound", true},
        {Behaviour::Answer, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n6", "body never completed (time bound)", true},
        {Behaviour::Answer, "garbage\r\n\r\n", "not HTTP", false},
        {Behaviour::Drop, {}, "connection dropped", false},
        {Behaviour::Silent, {}, "no answer (time bound)", true},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(c.behaviour, c.answer);
        // Qt's own transfer thread may report the dropped connection after the request
        // abandoned it; on a busy machine it does, and Qt warns of the second error.
        // Anywhere else a warning fails the row.
        std::optional<ExpectedQtMessages> late;
        // Qt warnings are captured only for aborting rows; on any other row, a warning fails the
        // test.
        if (c.aborts)
            late.emplace();
        const Outcome outcome = get(server.port());
        EXPECT_TRUE(outcome.done) << c.why;
        EXPECT_TRUE(outcome.error) << c.why;
        EXPECT_EQ(outcome.body, "") << c.why;
        // Rows without a capture loop over an empty list, so they check nothing here.
        for (const QString& message : late ? late->messages() : QStringList())
            EXPECT_TRUE(message.contains(QLatin1String("must only be called once")))
                << c.why << ": " << message.toStdString();
    }
}

TEST_F(HttpRequestTest, ARefusedConnectionReportsAnError)
{
    // refusedPort gives a port with nothing listening, so the connection fails before any HTTP
    // exchange.
    const quint16 port = LoopbackHttpServer::refusedPort();
    const Outcome outcome = get(port);
    EXPECT_TRUE(outcome.done);
    EXPECT_TRUE(outcome.error);
}

TEST_F(HttpRequestTest, WithoutAHostNothingIsSentAndTheCompletionReportsAnErrorOnTheNextTick)
{
    LoopbackHttpServer server(Behaviour::Answer, LoopbackHttpServer::response(200, "6"));
    // An empty host string stops the request before anything is sent. The completion is not called
    // during httpGet itself (calls stays 0), only on the next runLastOps. The 50 ms wait gives a
    // connection time to appear if one were opened.
    sendRequestsTo(server.port(), QString());
    int calls = 0;
    httpGet(QStringLiteral("/get_version.ashx"), [&calls](const QByteArray& body, bool error) {
        ++calls;
        EXPECT_TRUE(error);
        EXPECT_EQ(body, "");
    });
    EXPECT_EQ(calls, 0);
    runLastOps();
    EXPECT_EQ(calls, 1);
    QTest::qWait(50);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_EQ(httpNetwork().findChild<QNetworkReply*>(), nullptr);
}

TEST_F(HttpRequestTest, APostSendsItsBodyAndGetsTheAnswer)
{
    LoopbackHttpServer server(Behaviour::Answer, LoopbackHttpServer::response(200, "ok"));
    sendRequestsTo(server.port());
    QByteArray answer;
    bool done = false;
    // The POST completion receives only the body. The comma expression sets both answer and done.
    httpPost([&](const QByteArray& body) { answer = body, done = true; }, QStringLiteral("/upload"), "a=1&b=2");
    ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 30000));
    EXPECT_EQ(answer, "ok");
    const QByteArray request = server.lastRequest();
    EXPECT_TRUE(request.startsWith("POST /upload HTTP/1.1\r\n"));
    EXPECT_TRUE(request.contains("application/x-www-form-urlencoded"));
    // The form body has to follow the blank line that ends the headers, with nothing after it.
    EXPECT_TRUE(request.endsWith("\r\n\r\na=1&b=2"));
}

} // namespace
