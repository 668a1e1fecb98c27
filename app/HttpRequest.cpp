/*
 * Sends GET and POST requests to the configured server through one shared network manager, each
 * wrapped in a QMyWebRequest given the timeout and reply size limit. The wrapper's completion
 * hands the reply to the caller and then schedules the reply's deletion through postLastOp.
 * Options come from the test override when one is set, else from settings read once on first use.
 */
#include "app/HttpRequest.h"

#include "app/AppSettings.h"
#include "app/LastOps.h"
#include "app/QMyWebRequest.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace {

std::optional<HttpOptions>& optionsForTest()
{
    static std::optional<HttpOptions> options;
    return options;
}

QNetworkRequest requestFor(const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(httpOptions().host);
    url.setPort(httpOptions().port);
    url.setPath(path);
    return QNetworkRequest(url);
}

// Runs the completion at the end of the reply, then deletes the reply on the next tick:
// it is still on the call stack while its completion runs.
void serve(QNetworkReply* reply, std::function<void(QNetworkReply* reply, bool error)> completion)
{
    auto* request = new QMyWebRequest(reply, httpOptions().timeoutMs, httpOptions().maxReplyBytes);
    request->completion = [reply, completion](bool error) {
        completion(reply, error);
        // The QPointer lets the deferred delete pass over a reply already deleted elsewhere;
        // deleting null does nothing.
        postLastOp([reply = QPointer<QNetworkReply>(reply)] { delete reply.data(); });
    };
}

} // namespace

const HttpOptions& httpOptions()
{
    if (optionsForTest())
        return *optionsForTest();
    // Read from settings on the first call without a test override; later changes to the settings
    // are not seen.
    static const HttpOptions fromSettings = [] {
        HttpOptions options;
        options.host = AppSettings::instance().updateHost();
        options.port = AppSettings::instance().updatePort();
        return options;
    }();
    return fromSettings;
}

void setHttpOptionsForTest(std::optional<HttpOptions> options)
{
    optionsForTest() = std::move(options);
}

QNetworkAccessManager& httpNetwork()
{
    // Made on first use and parented to the application object, which deletes it with its
    // children.
    static QNetworkAccessManager* manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

void httpGet(const QString& path, std::function<void(const QByteArray& body, bool error)> completion)
{
    if (httpOptions().host.isEmpty()) {
        // The completion is posted rather than called, so a caller gets it after returning, as it
        // would with a real request.
        postLastOp([completion] { completion(QByteArray(), true); });
        return;
    }
    serve(httpNetwork().get(requestFor(path)), [completion](QNetworkReply* reply, bool error) {
        completion(error ? QByteArray() : reply->readAll(), error);
    });
}

void httpPost(std::function<void(const QByteArray& body)> completion, const QString& path, const QByteArray& body)
{
    if (httpOptions().host.isEmpty()) {
        postLastOp([completion] { completion(QByteArray()); });
        return;
    }
    QNetworkRequest post = requestFor(path);
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    serve(httpNetwork().post(post, body), [completion](QNetworkReply* reply, bool) { completion(reply->readAll()); });
}
