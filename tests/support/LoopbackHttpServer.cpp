/*
 * Runs a local HTTP peer for tests. The constructor listens on a free loopback port, and each
 * accepted connection gets its own buffer. Once that buffer holds a whole request, the request is
 * recorded and then answered, aborted or ignored as the behaviour says. sendRequestsTo points the
 * program's HTTP options at such a port.
 */
#include "support/LoopbackHttpServer.h"

#include "app/HttpRequest.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {

// The whole request has come once its head and the body its head announces are there.
bool requestComplete(const QByteArray& received)
{
    // Without the blank line that ends the head, more bytes may still belong to it.
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    qsizetype bodyLength = 0;
    // Header names match case-insensitively; the last Content-Length wins, and a missing one means
    // no body.
    for (const QByteArray& line : received.left(headEnd).split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            bodyLength = line.mid(15).trimmed().toLongLong();
    }
    // Four bytes for the blank line: a head ending at 40 with Content-Length 10 needs 54 bytes.
    return received.size() >= headEnd + 4 + bodyLength;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Behaviour behaviour, QByteArray answer)
    : m_behaviour(behaviour)
    , m_answer(std::move(answer))
{
    // No port is given, so the system picks a free one, which port() reports.
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { onConnection(); });
}

QByteArray LoopbackHttpServer::response(int status, const QByteArray& body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: text/plain\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

quint16 LoopbackHttpServer::refusedPort()
{
    // Listens only to learn a free port, then closes, so nothing listens there once it is
    // returned.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    return port;
}

void LoopbackHttpServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        // Shared with the slot, so partial reads of one connection add up across readyRead calls.
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            *received += socket->readAll();
            if (!requestComplete(*received))
                return;
            m_lastRequest = *received;
            switch (m_behaviour) {
            case Behaviour::Answer:
                socket->write(m_answer);
                // disconnectFromHost lets the written bytes go out before closing, unlike abort
                // below, which drops at once.
                socket->disconnectFromHost();
                break;
            case Behaviour::Drop:
                socket->abort();
                break;
            // The socket stays open, so only the client's timeout ends the request.
            case Behaviour::Silent:
                break;
            }
        });
    }
}

void sendRequestsTo(quint16 port, const QString& host)
{
    HttpOptions options;
    options.host = host;
    options.port = port;
    options.timeoutMs = 300;
    options.maxReplyBytes = 1024;
    setHttpOptionsForTest(options);
}
