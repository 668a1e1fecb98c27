#pragma once

#include <QString>

// Counts the openings of one file (links followed) from construction on: the kernel
// queues each as it happens, so a count read after the code under test is exact for
// openings that read or close the file before the next one.
class FileOpenCounter
{
public:
    explicit FileOpenCounter(const QString& path);
    ~FileOpenCounter();
    FileOpenCounter(const FileOpenCounter&) = delete;
    FileOpenCounter& operator=(const FileOpenCounter&) = delete;

    // The openings so far; -1 when the file could not be watched.
    int opens();

private:
    int m_fd = -1;
    int m_opens = 0;
};
