#include "support/FileOpenCounter.h"

#include <QFile>

#include <climits>

#include <sys/inotify.h>
#include <unistd.h>

FileOpenCounter::FileOpenCounter(const QString& path)
    : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // The kernel merges an event into an identical one still queued: reads and closings
    // are watched too, so that each opening stands apart.
    const uint32_t events = IN_OPEN | IN_ACCESS | IN_CLOSE;
    if (m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(path).constData(), events) < 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

FileOpenCounter::~FileOpenCounter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int FileOpenCounter::opens()
{
    if (m_fd < 0)
        return -1;
    alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            return m_opens;
        for (const char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            m_opens += (event->mask & IN_OPEN) ? 1 : 0;
            at += sizeof(inotify_event) + event->len;
        }
    }
}
