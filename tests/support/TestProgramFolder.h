#pragma once

#include <QString>
#include <QTemporaryDir>

// A copy of the build's program folder in a temporary folder of its own: the files the
// program reads beside itself, an empty "appState", and on request the program itself.
// Test processes that run side by side therefore never share a state file or a log.
class TestProgramFolder
{
public:
    enum Contents { DataOnly, WithProgram };

    explicit TestProgramFolder(Contents contents = DataOnly);

    // False when the copy could not be made; the error says why.
    bool isValid() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

    // This test process's own copy, made on first use and kept to the end of the process.
    // The test main makes it the working folder, so that the program folder's default and
    // the log are the process's own.
    static const TestProgramFolder& ofThisProcess();

private:
    bool copyEntry(const QString& from, const QString& to);

    QTemporaryDir m_folder;
    QString m_error;
};
