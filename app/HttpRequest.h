#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;

// Where and how the program's HTTP requests go.
struct HttpOptions
{
    QString host; // empty: no request is sent
    quint16 port = 80;
    int timeoutMs = 30000;            // a request still running then is abandoned
    qint64 maxReplyBytes = 64 * 1024; // a longer reply is abandoned
};

// The update server of "kavudor.ini", unless tests set their own (none: back to the file).
const HttpOptions& httpOptions();
void setHttpOptionsForTest(std::optional<HttpOptions> options);

// The one network manager; replies arrive on the GUI thread.
QNetworkAccessManager& httpNetwork();

// GET of the path on the server. The completion gets the body, or an empty body and the
// error flag when the request failed or was abandoned; the reply is deleted on the next
// deferred tick. Without a host the completion reports an error on the next tick.
void httpGet(const QString& path, std::function<void(const QByteArray& body, bool error)> completion);
// POST of the body to the path; the completion gets whatever the server answered.
void httpPost(std::function<void(const QByteArray& body)> completion, const QString& path, const QByteArray& body);
