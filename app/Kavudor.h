#pragma once

#include "app/KavudorDialogs.h"
#include "model/SignalSafer.h"
#include "ui_Kavudor.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class FramelessWindow;
class QLabel;
class QMenu;
class QWallOpWidget;

// The program's one main window: the plan view in the middle, the ribbon with the
// window's caption at the top, the symbol dock on the left, the zoom in the status bar
// and the floating properties panel. It owns the document commands, the modified mark
// and the window layout kept between runs.
class Kavudor : public QMainWindow
{
    Q_OBJECT

public:
    explicit Kavudor(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~Kavudor() override;

    // The main window, or null before it is made.
    static Kavudor* instance() { return s_instance; }

    // The layout files beside the program and in "appState".
    static const char* const defaultStateFile;
    static const char* const defaultGeometryFile;
    static const char* const stateFile;
    static const char* const geometryFile;
    // The window is never smaller, nor restored smaller.
    static const QSize minimumWindowSize;
    // Off, the window starts in the form's layout whatever files there are: the default
    // layout files are made that way.
    static void setLayoutFilesRead(bool read);

    // The DXF drawing written beside a document: a ".hom" suffix (any case) is replaced,
    // any other name gets ".dxf" added, so the drawing never replaces the document.
    static QString dxfPathBeside(const QString& documentPath);

    void setModified();
    void updateWindowTitle();
    void setZoomLabel(float scale);
    // True when the caller may go on and discard the document.
    bool maybeSave();
    void exportDxfBesideDocument(const QString& documentPath);
    void createDocument();
    void openRecentFile(const QString& path);

    // Replaces the dialogs and message boxes (tests answer them).
    void setDialogs(std::unique_ptr<KavudorDialogs> dialogs);

    QWallOpWidget* ribbonWidget() const { return ribbon; }
    QLabel* zoomText() const { return zoomLabel; }
    QMenu* applicationMenu() const { return mainMenu; }
    const QString& currentFileName() const { return currentFile; }
    bool isModified() const { return modified; }
    FramelessWindow* frame() const { return frameless; }

    Ui_KavudorClass ui;

public slots:
    void initMenu();
    void onNewFile();
    void onSave();
    void onSaveAs();
    void doOpen(const QString& path);
    void onOpen();
    void onUndo();
    void onRedo();
    void onDel();
    void onCloseButtonClick();
    void onMinimizeClick();
    void onMaxRestoreClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void restoreLayout();
    void saveLayout();
    void showPlan();
    QAction* addCommand(QMenu* menu, const QString& text, void (Kavudor::*slot)(), const QKeySequence& shortcut);
    // Writes the document and then its drawing; false, after telling the user, when the
    // document could not be written (the drawing is then not written either).
    bool writeDocument(const QString& path);
    // Undo, redo and delete wait for the document, and for a running drag to end.
    static bool canEditNow();

    QLabel* zoomLabel = nullptr;
    QString currentFile;
    QWallOpWidget* ribbon = nullptr;
    QMenu* mainMenu = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* editMenu = nullptr;
    bool modified = false;
    bool saveAsCancelled = false;
    bool proceed = false;
    // The caption drag, border resize and the own maximise of a window without a frame.
    FramelessWindow* frameless = nullptr;
    std::unique_ptr<KavudorDialogs> dialogs;
    SignalSafer<void()> commandsWatch;

    static Kavudor* s_instance;
    static bool s_readLayoutFiles;
};
