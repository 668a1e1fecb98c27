#pragma once

#include "app/Kavudor.h"
#include "model/Vec2.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class HomeDocument;
class Home2DView;
class QWallOpWidget;

// Answers the main window's questions as the test sets them and keeps what it asked.
class AnsweringDialogs : public KavudorDialogs
{
public:
    QMessageBox::StandardButton askSaveDocument() override
    {
        ++saveQuestions;
        return saveAnswer;
    }
    QString openDocumentFile() override
    {
        ++openAsks;
        return openPath;
    }
    QString saveDocumentFile() override
    {
        ++saveAsAsks;
        return saveAsPath;
    }
    void showError(QWidget*, const QString&, const QString& text) override { errors << text; }

    QMessageBox::StandardButton saveAnswer = QMessageBox::Cancel;
    QString openPath;
    // Empty: the user cancels Save As.
    QString saveAsPath;
    int saveQuestions = 0;
    int openAsks = 0;
    int saveAsAsks = 0;
    QStringList errors;
};

// The program in the test process as main() starts it: the seven services, the main
// window shown (it is never deleted) and the first tick, which makes the document. Each
// test starts in a fresh program folder from an empty, unnamed, unmodified plan with no
// tool armed, and its dialogs answered by the test.
class RunningProgram : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static Kavudor* window() { return s_window; }
    static Home2DView* view();
    static QWallOpWidget* ribbon();
    static QSymbolBrowser* symbolDock() { return s_window->ui.dockWidgetContents_2; }
    static HomeDocument* document();
    // "unsaved", or the file name, and " **" when modified.
    static QString titleText();
    // The entries of the application menu below its marker separator.
    static QStringList recentMenuEntries();

    // A wall, a pillar and a label, added without undo steps as a file load would.
    static void addSamplePlan();
    // A change made the way the tools make one: a pillar, with its undo step.
    static void pushPillar(Vec2 centre = Vec2(-1.0f, -1.0f));

    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    AnsweringDialogs* dialogs = nullptr;

private:
    static Kavudor* s_window;
};
