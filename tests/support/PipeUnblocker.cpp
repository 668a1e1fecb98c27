#include "support/PipeUnblocker.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <unistd.h>

PipeUnblocker::PipeUnblocker(const QString& pipePath, int ceilingMs)
    : m_path(QFile::encodeName(pipePath))
    , m_thread([this, ceilingMs] { watch(ceilingMs); })
{
}

PipeUnblocker::~PipeUnblocker()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_done.notify_all();
    m_thread.join();
}

void PipeUnblocker::watch(int ceilingMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_done.wait_for(lock, std::chrono::milliseconds(ceilingMs), [this] { return m_stopping; }))
        return;
    // A non-blocking open for writing succeeds only while a reader waits; retried until
    // the test goes on, in case the reader had not reached the pipe yet.
    while (!m_done.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stopping; })) {
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_fired = true;
            ::close(fd);
        }
    }
}
