/*
 * Gives the fuzz readers a path-backed in-memory copy of each input, and replays corpus folders
 * through an entry under an offscreen GUI application.
 */
#include "FuzzSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int fuzzMemoryFile(const char* name, const std::uint8_t* data, std::size_t size)
{
    // Failure aborts, so the fuzzer reports it rather than passing an empty file on.
    const int fd = memfd_create(name, 0);
    if (fd < 0)
        std::abort();
    std::size_t written = 0;
    // A write may take fewer bytes than asked, so the loop resumes from written until all size
    // bytes are in.
    while (written < size) {
        const ssize_t n = write(fd, data + written, size - written);
        if (n <= 0)
            std::abort();
        written += std::size_t(n);
    }
    return fd;
}

int replayFuzzCorpus(int argc, char* argv[], FuzzEntry entry)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        QDirIterator files(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
            ++replayed;
        }
    }
    std::fprintf(stderr, "replayed %d inputs\n", replayed);
    // A run that found no files, such as one given a wrong folder, fails the test.
    return replayed > 0 ? 0 : 1;
}
