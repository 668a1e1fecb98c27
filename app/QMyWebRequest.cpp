#include "app/QMyWebRequest.h"

#include <QNetworkReply>
#include <QTimer>

// Guards one reply with a size bound, a timeout and a completion that is reported only once. The
// progress signal or the timer abort the reply, and its finished signal decides whether it
// succeeded.
QMyWebRequest::QMyWebRequest(QNetworkReply* reply, int timeoutMs, qint64 maxReplyBytes)
    : QObject(reply)
    , http(reply)
    , m_maxReplyBytes(maxReplyBytes)
{
    // A reply that never stops arriving stalls once this much is held, and is then dropped.
    reply->setReadBufferSize(maxReplyBytes + 1);
    connect(reply, &QNetworkReply::downloadProgress, this, &QMyWebRequest::onProgress);
    connect(reply, &QNetworkReply::finished, this, &QMyWebRequest::onFinished);
    // The timer has this object as its context, so it does not fire once the reply and this child
    // are gone.
    QTimer::singleShot(timeoutMs, this, [this] { http->abort(); });
}

void QMyWebRequest::onDone(bool error)
{
    // A second finish or a direct call reports nothing more.
    if (m_done)
        return;
    m_done = true;
    if (completion)
        completion(error);
}

void QMyWebRequest::onFinished()
{
    const int status = http->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply without an HTTP status reads as 0 and fails the 2xx test.
    const bool success = http->error() == QNetworkReply::NoError && !m_tooLarge && status >= 200 && status < 300
                         && http->bytesAvailable() <= m_maxReplyBytes;
    onDone(!success);
}

void QMyWebRequest::onProgress(qint64 received, qint64 total)
{
    if (received > m_maxReplyBytes || total > m_maxReplyBytes) {
        m_tooLarge = true;
        http->abort();
    }
}
