#pragma once

#include <QObject>

#include <functional>

class QNetworkReply;

// Serves one HTTP request: a child of its reply, so it goes with it. It reports the end
// once, with the error flag set when the transfer failed, the answer was not HTTP 2xx,
// or the reply outgrew its size or time bound (the request is then abandoned).
class QMyWebRequest : public QObject
{
    Q_OBJECT

public:
    QMyWebRequest(QNetworkReply* reply, int timeoutMs, qint64 maxReplyBytes);

    QNetworkReply* http;
    std::function<void(bool error)> completion;

public slots:
    void onDone(bool error);

private:
    void onFinished();
    void onProgress(qint64 received, qint64 total);

    qint64 m_maxReplyBytes;
    bool m_tooLarge = false;
    bool m_done = false;
};
