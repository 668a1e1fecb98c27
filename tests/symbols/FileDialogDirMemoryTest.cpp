#include "model/AppFiles.h"
#include "symbols/FileDialogDirMemory.h"
#include "support/QtMessageGuard.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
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

    // Runs a dialog like the program's under the key's memory and chooses a file by
    // typing its full path, as a person may; answers what the dialog chose.
    QString chooseByTypedPath(const char* key, QFileDialog::FileMode mode, QFileDialog::AcceptMode accept,
                              const QString& typed)
    {
        ExpectedQtMessages sizeHints;
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(mode);
        dialog.setAcceptMode(accept);
        FileDialogDirMemory memory(&dialog, key);
        dialog.open();
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            ADD_FAILURE() << "the dialog has no file name field";
            return QString();
        }
        // Typed as a person types: into the focused field of the active dialog.
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog, 10000))
            ADD_FAILURE() << "the dialog did not become active";
        name->setFocus();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
        if (!QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 10000)) {
            ADD_FAILURE() << "the dialog did not take the typed path";
            dialog.reject();
        }
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        return dialog.selectedFiles().value(0);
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

// A full path typed into the dialog moves nothing it shows, yet the next dialog starts
// in the folder of the file chosen: for opening, saving and importing alike.
TEST_F(FileDialogDirMemoryTest, TheFolderOfATypedFullPathIsRemembered)
{
    ASSERT_TRUE(writeFile("plan", folders.filePath("plans/plan.hom")));
    ASSERT_TRUE(writeFile("drawing", folders.filePath("drawings/desk.dxf")));
    struct Row
    {
        const char* key;
        QFileDialog::FileMode mode;
        QFileDialog::AcceptMode accept;
        QString typed;
    };
    const Row rows[] = {
        {"homedocselect", QFileDialog::ExistingFile, QFileDialog::AcceptOpen, folders.filePath("plans/plan.hom")},
        {"homedocselect", QFileDialog::AnyFile, QFileDialog::AcceptSave, folders.filePath("drawings/new.hom")},
        {"dxfimport", QFileDialog::ExistingFile, QFileDialog::AcceptOpen, folders.filePath("drawings/desk.dxf")},
        {"expcadselect", QFileDialog::AnyFile, QFileDialog::AcceptSave, folders.filePath("plans/plan.dxf")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        // The dialog starts elsewhere, in the program's folder.
        ASSERT_TRUE(writeFile(program.path().toUtf8(), program.filePath(QStringLiteral("appState/%1.fdd").arg(row.key))));
        EXPECT_EQ(chooseByTypedPath(row.key, row.mode, row.accept, row.typed), row.typed);
        const QString folder = QFileInfo(row.typed).absolutePath();
        EXPECT_EQ(readFile(program.filePath(QStringLiteral("appState/%1.fdd").arg(row.key))), folder.toUtf8());
        EXPECT_EQ(runDialog(row.key), folder) << "the next dialog starts there";
    }
}

} // namespace
