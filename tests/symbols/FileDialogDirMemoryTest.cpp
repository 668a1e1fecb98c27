#include "model/AppFiles.h"
#include "symbols/FileDialogDirMemory.h"
#include "support/QtMessageGuard.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FileDialogDirMemoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(program.path()).mkdir("appState"));
        ASSERT_TRUE(QDir(folders.path()).mkpath("plans"));
        ASSERT_TRUE(QDir(folders.path()).mkpath("drawings"));
        setAppDirForTest(program.path());
    }

    void TearDown() override { setAppDirForTest(QString()); }

    // Opens a dialog under the key's memory, moves it to a folder (when given) and cancels it.
    QString runDialog(const char* key, const QString& moveTo = QString())
    {
        // The offscreen platform cannot pass a dialog's size hints on.
        ExpectedQtMessages sizeHints;
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        FileDialogDirMemory memory(&dialog, key);
        const QString started = dialog.directory().absolutePath();
        dialog.open();
        if (!moveTo.isEmpty())
            dialog.setDirectory(moveTo);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        for (const QString& message : sizeHints.messages())
            EXPECT_TRUE(message.contains("propagateSizeHints")) << message.toStdString();
        return started;
    }

    QTemporaryDir program;
    QTemporaryDir folders;
};

TEST_F(FileDialogDirMemoryTest, ACancelledDialogStillStoresItsFolder)
{
    runDialog("homedocselect", folders.filePath("plans"));
    EXPECT_EQ(readFile(program.filePath("appState/homedocselect.fdd")), folders.filePath("plans").toUtf8());
    EXPECT_EQ(runDialog("homedocselect"), folders.filePath("plans"));
}

TEST_F(FileDialogDirMemoryTest, EachKeyRemembersItsOwnFolder)
{
    runDialog("homedocselect", folders.filePath("plans"));
    runDialog("expcadselect", folders.filePath("drawings"));
    EXPECT_EQ(runDialog("homedocselect"), folders.filePath("plans"));
    EXPECT_EQ(runDialog("expcadselect"), folders.filePath("drawings"));
    EXPECT_NE(runDialog("importImg"), folders.filePath("plans")) << "a key never used starts in the default folder";
}

} // namespace
