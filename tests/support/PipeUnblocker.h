#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Keeps a test from hanging on a named pipe: when the code under test is still
// blocked on the pipe after the ceiling, a writer opens and closes the pipe, which
// ends the wait with an empty read, and fired() tells the test it happened.
class PipeUnblocker
{
public:
    explicit PipeUnblocker(const QString& pipePath, int ceilingMs = 30000);
    ~PipeUnblocker();
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;

    bool fired() const { return m_fired; }

private:
    void watch(int ceilingMs);

    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_stopping = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};
