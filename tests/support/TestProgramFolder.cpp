#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// What the build puts beside the program for it to read.
const char* const dataFiles[] = {"help", "icon", "innersymbol", "style.css", "fversion.dat", "ui_def_geometry.dat",
                                 "ui_def_state.dat"};
const char* const programFile = "kavudor";

QString builtFolder()
{
    return QStringLiteral(KAVUDOR_BINARY_DIR "/app");
}

} // namespace

TestProgramFolder::TestProgramFolder(Contents contents)
{
    if (!m_folder.isValid()) {
        m_error = m_folder.errorString();
        return;
    }
    const QDir built(builtFolder());
    for (const char* name : dataFiles)
        if (!copyEntry(built.filePath(QLatin1String(name)), filePath(QLatin1String(name))))
            return;
    if (!QDir(path()).mkdir(QStringLiteral("appState"))) {
        m_error = QStringLiteral("cannot make appState in ") + path();
        return;
    }
    if (contents == WithProgram) {
        // The program takes its folder from its own path, so it must lie here; a hard link
        // saves the copy where the temporary folder is on the build's file system.
        const QString from = built.filePath(QLatin1String(programFile));
        const QString to = filePath(QLatin1String(programFile));
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0
            && !QFile::copy(from, to))
            m_error = QStringLiteral("cannot copy ") + from;
    }
}

bool TestProgramFolder::copyEntry(const QString& from, const QString& to)
{
    const QFileInfo info(from);
    if (info.isDir()) {
        if (!QDir().mkpath(to)) {
            m_error = QStringLiteral("cannot make ") + to;
            return false;
        }
        const QStringList names = QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& name : names)
            if (!copyEntry(from + '/' + name, to + '/' + name))
                return false;
        return true;
    }
    if (!QFile::copy(from, to)) {
        m_error = QStringLiteral("cannot copy ") + from;
        return false;
    }
    return true;
}

const TestProgramFolder& TestProgramFolder::ofThisProcess()
{
    static const TestProgramFolder folder;
    return folder;
}
