#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>

// A tiny HTTP peer on 127.0.0.1 for the program's requests: it reads each request and
// then answers with bytes chosen by the test, drops the connection, or stays silent.
class LoopbackHttpServer
{
public:
    enum class Behaviour
    {
        Answer,
        Drop,
        Silent
    };

    explicit LoopbackHttpServer(Behaviour behaviour, QByteArray answer = {});

    // A complete answer with the given status and body.
    static QByteArray response(int status, const QByteArray& body);
    // A port of 127.0.0.1 where nothing listens.
    static quint16 refusedPort();

    quint16 port() const { return m_server.serverPort(); }
    int connections() const { return m_connections; }
    // The last request as received, head and body.
    QByteArray lastRequest() const { return m_lastRequest; }

private:
    void onConnection();

    QTcpServer m_server;
    Behaviour m_behaviour;
    QByteArray m_answer;
    int m_connections = 0;
    QByteArray m_lastRequest;
};

// Sends the program's requests to the port, with bounds short enough for tests: 300 ms
// and 1 KiB. setHttpOptionsForTest(std::nullopt) ends it.
void sendRequestsTo(quint16 port, const QString& host = QStringLiteral("127.0.0.1"));
