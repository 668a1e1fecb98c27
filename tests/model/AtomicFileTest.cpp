/*
 * Checks that writeFileAtomically replaces only regular files and follows symbolic links to them.
 * A table of targets is built one row at a time in a fresh temporary folder, under the name
 * plan.hom. Each row makes something at that path and names the exact error text the write must
 * report, where an empty text means success. Before writing, the test records whether the path is
 * a link, the stat type of what it resolves to, and the folder listing. A refused write must leave
 * all three unchanged, and a successful one must leave the link in place and put the content
 * behind it.
 */
#include "model/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns only the S_IFMT type bits. Because stat follows links, a link reports the type of its
// target, and 0 means nothing is there.
mode_t kindOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Creates a Unix-domain socket file at path by binding to it. The file stays on disk after the
// descriptor is closed.
bool makeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The address starts zero-filled and at most sizeof sun_path minus one bytes are copied, so
    // the name always stays NUL-terminated.
    std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd); // the socket file stays
    return bound;
}

struct Target
{
    const char* what;
    // Makes the thing at path; false when this machine cannot.
    std::function<bool(const QString& path, const QTemporaryDir& folder)> make;
    const char* reason; // empty: the write goes through
};

// Nothing that is not a regular file is replaced or written into. A link is followed:
// it may name a document kept elsewhere, and stays a link.
TEST(AtomicFileTest, OnlyRegularFilesAreReplaced)
{
    auto fileAt = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    };
    const Target targets[] = {
        {"a missing file", [](const QString&, const QTemporaryDir&) { return true; }, ""},
        {"a file", [&](const QString& path, const QTemporaryDir&) { return fileAt(path); }, ""},
        {"a folder", [](const QString& path, const QTemporaryDir&) { return QDir().mkdir(path); },
         "It is a folder, not a file"},
        {"a pipe without a reader",
         [](const QString& path, const QTemporaryDir&) { return ::mkfifo(QFile::encodeName(path), 0600) == 0; },
         "It is a pipe, not a file"},
        {"a device like /dev/null",
         [](const QString& path, const QTemporaryDir&) {
             // Creating a character device needs privilege, so this maker can fail. The loop below
             // then skips the row.
             return ::mknod(QFile::encodeName(path), S_IFCHR | 0666, makedev(1, 3)) == 0;
         },
         "It is a device, not a file"},
        {"a socket", [](const QString& path, const QTemporaryDir&) { return makeSocket(path); },
         "It is a socket, not a file"},
        {"a link to a file",
         [&](const QString& path, const QTemporaryDir& folder) {
             return fileAt(folder.filePath("real")) && QFile::link(folder.filePath("real"), path);
         },
         ""},
        {"a link to nothing yet",
         [](const QString& path, const QTemporaryDir& folder) { return QFile::link(folder.filePath("real"), path); },
         ""},
        {"a link to a folder",
         [](const QString& path, const QTemporaryDir& folder) {
             return QDir().mkdir(folder.filePath("real")) && QFile::link(folder.filePath("real"), path);
         },
         "It is a folder, not a file"},
        {"a link to a pipe",
         [](const QString& path, const QTemporaryDir& folder) {
             return ::mkfifo(QFile::encodeName(folder.filePath("real")), 0600) == 0
                 && QFile::link(folder.filePath("real"), path);
         },
         "It is a pipe, not a file"},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.what);
        QTemporaryDir folder;
        const QString path = folder.filePath("plan.hom");
        if (!target.make(path, folder)) {
            // A maker may fail only when the test is not running as root; as root, every row must
            // be built.
            EXPECT_EQ(geteuid() != 0, true) << "only an unprivileged user may lack " << target.what;
            continue;
        }
        const bool link = QFileInfo(path).isSymLink();
        const mode_t kind = kindOf(path);
        // Hidden and system entries are listed as well, so a leftover temporary file or socket
        // beside the target would change the listing.
        const QDir::Filters everything = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        const QStringList entries = QDir(folder.path()).entryList(everything);
        QString error;
        const bool written = writeFileAtomically(path, "plan", &error);

        // The write must succeed exactly when the reason is empty, because !*reason is true only
        // for "".
        EXPECT_EQ(written, !*target.reason);
        EXPECT_EQ(error, QString::fromUtf8(target.reason));
        // This holds in both directions: a written link must still be a link and must not have
        // been swapped for a regular file.
        EXPECT_EQ(QFileInfo(path).isSymLink(), link) << "a link stays a link";
        if (written) {
            EXPECT_EQ(contentOf(path), "plan");
        } else {
            EXPECT_EQ(kindOf(path), kind) << "left as it was";
            EXPECT_EQ(QDir(folder.path()).entryList(everything), entries) << "nothing written beside it";
        }
    }
}

} // namespace
