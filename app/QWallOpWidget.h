#pragma once

#include "app/RibbonDialogs.h"
#include "model/SignalSafer.h"
#include "ui_QWallOpWidget.h"

#include <QDockWidget>

#include <memory>

class CreateDoorViewHandler;
class CreateObjectViewHandler;
class CreatePillarViewHandler;
class CreateWallViewHandler;
class CreateWindowHandler;
class DxfSymbol;
class MoveWallViewHandler;
class QHelpWidget;
class SelectAndModifyHandler;
class QToolButton;
class QLabel;

// The ribbon across the top of the main window: a button for every plan tool (at most
// one checked), the selection filter, deletion and re-stacking, zoom, text labels, PNG
// and DXF export, help, and the window's caption strip. It makes every tool once; they
// live as long as the program.
class QWallOpWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit QWallOpWidget(QWidget* parent = nullptr);
    ~QWallOpWidget() override;

    QToolButton* appButton() const { return ui.appButton; }
    QToolButton* closeAppButton() const { return ui.closeAppButton; }
    QToolButton* maxRestoreButton() const { return ui.maxRestoreButton; }
    QToolButton* minimizeButton() const { return ui.minimizeButton; }
    QLabel* titleLabel() const { return ui._lbTitle; }
    // The width at which every group of the form shows.
    int formWidth() const { return m_formWidth; }

    // Clicks the select button as the user would.
    void clickSelectTool();
    // Arms the select tool unless it is armed already.
    void armSelectTool();
    // A symbol picked in the library arms the furniture tool; no symbol arms nothing.
    void onCurrentSymbolChanged(DxfSymbol* symbol);

    // Replaces the file dialogs and message boxes (tests answer them).
    void setDialogs(std::unique_ptr<RibbonDialogs> dialogs);

    const Ui_QWallOpWidget& form() const { return ui; }
    CreateWallViewHandler* wallTool() const { return createWallTool; }
    CreateDoorViewHandler* doorTool() const { return createDoorTool; }
    CreateWindowHandler* windowTool() const { return createWindowTool; }
    CreateObjectViewHandler* objectTool() const { return createObjectTool; }
    SelectAndModifyHandler* selectionTool() const { return selectTool; }
    CreatePillarViewHandler* pillarTool() const { return createPillarTool; }
    QHelpWidget* help() const { return helpWidget; }

public Q_SLOTS:
    void onWallAddClick();
    void onDoorAddClick();
    void onWndAddClick();
    void onAddObjClick();
    void onSelObjClick();
    void onPillarClick();
    void deleteSelection();
    void onObjButtonToggle(bool);
    void onZoomIn();
    void onZoomOut();
    void onZoomSelectChange(const QString& text);
    void onZTop();
    void onZBottom();
    void onTextClick();
    void onExpImgClick();
    void onExpCADClick();
    void onHelpClick();
    void onSelectFilterChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createTools();
    void connectForm();

    Ui_QWallOpWidget ui;
    CreateWallViewHandler* createWallTool = nullptr;
    MoveWallViewHandler* moveWallTool = nullptr;
    CreateDoorViewHandler* createDoorTool = nullptr;
    CreateWindowHandler* createWindowTool = nullptr;
    CreateObjectViewHandler* createObjectTool = nullptr;
    SelectAndModifyHandler* selectTool = nullptr;
    CreatePillarViewHandler* createPillarTool = nullptr;
    QHelpWidget* helpWidget = nullptr;
    std::unique_ptr<RibbonDialogs> dialogs;
    SignalSafer<void(DxfSymbol*)> symbolConnection;
    int m_formWidth = 0;
};
