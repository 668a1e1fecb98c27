#include "app/QWallOpWidget.h"

#include "app/QHelpWidget.h"
#include "model/CreateEntityCommand.h"
#include "model/EntityInterfaces.h"
#include "model/HomeDocument.h"
#include "model/HomeText.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "model/UiText.h"
#include "symbols/ISymbolManager.h"
#include "view/CreateDoorViewHandler.h"
#include "view/CreateObjectViewHandler.h"
#include "view/CreatePillarViewHandler.h"
#include "view/CreateWallViewHandler.h"
#include "view/CreateWindowHandler.h"
#include "view/IObjectEditor.h"
#include "view/IView2D.h"
#include "view/IViewService2D.h"
#include "view/SelectAndModifyHandler.h"

#include <QGraphicsView>
#include <QResizeEvent>

namespace {

IView2D* planView()
{
    return findService<IViewService2D>("IViewService2D")->view();
}

IObjectEditor* objectEditor()
{
    return findService<IObjectEditor>("IObjectEditor");
}

} // namespace

QWallOpWidget::QWallOpWidget(QWidget* parent)
    : QDockWidget(parent)
    , dialogs(std::make_unique<RibbonDialogs>())
{
    auto* noTitleBar = new QWidget(this);
    noTitleBar->setFixedHeight(0);
    setTitleBarWidget(noTitleBar);
    // The form's zoom list already sets the view to 150 % here.
    ui.setupUi(this);
    // The form places its widgets without a layout; docked, the ribbon keeps the form's height.
    ui.widget->setMinimumSize(0, height());
    m_formWidth = width();
    createTools();
    symbolConnection.connectSafe(findService<ISymbolManager>("ISymbolManager")->currentSymbolChanged, this,
                                 &QWallOpWidget::onCurrentSymbolChanged);
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setWindowTitle(QString());
    ui._btnDeleteObject->setEnabled(false);
    connectForm();
}

// The tools live as long as the program, like the services they use.
QWallOpWidget::~QWallOpWidget() = default;

// Created in this order because several tools connect to the selection and symbol
// services, and their handlers run in connection order.
void QWallOpWidget::createTools()
{
    createWallTool = new CreateWallViewHandler();
    createWallTool->setButton(ui._btnAddWall);
    createDoorTool = new CreateDoorViewHandler();
    createDoorTool->setButton(ui._btnAddDoor);
    createWindowTool = new CreateWindowHandler();
    createWindowTool->setButton(ui._btnAddWnd);
    createObjectTool = new CreateObjectViewHandler();
    createObjectTool->setButton(ui._btnAddObj);
    selectTool = new SelectAndModifyHandler();
    selectTool->setButton(ui._btnSelObj);
    moveWallTool = selectTool->moveWallTool();
    createPillarTool = new CreatePillarViewHandler();
    createPillarTool->setButton(ui._btnAddPillar);
    // A cancelled creation tool hands over to selecting and modifying.
    for (WithButtonViewHandler* tool : std::initializer_list<WithButtonViewHandler*>{
             createWallTool, createObjectTool, createWindowTool, createDoorTool, createPillarTool})
        tool->setFollowUpTool(selectTool);
}

// The form connects the five tool buttons and the zoom list itself.
void QWallOpWidget::connectForm()
{
    connect(ui._btnSelObj, &QAbstractButton::toggled, this, &QWallOpWidget::onObjButtonToggle);
    connect(ui._btnAddPillar, &QAbstractButton::clicked, this, &QWallOpWidget::onPillarClick);
    connect(ui._btnDeleteObject, &QAbstractButton::clicked, this, &QWallOpWidget::deleteSelection);
    connect(ui._btnZoomIn, &QAbstractButton::clicked, this, &QWallOpWidget::onZoomIn);
    connect(ui._btnZoomOut, &QAbstractButton::clicked, this, &QWallOpWidget::onZoomOut);
    connect(ui._btnToTop, &QAbstractButton::clicked, this, &QWallOpWidget::onZTop);
    connect(ui._btnToBottom, &QAbstractButton::clicked, this, &QWallOpWidget::onZBottom);
    connect(ui._btnText, &QAbstractButton::clicked, this, &QWallOpWidget::onTextClick);
    connect(ui._btnExpImg, &QAbstractButton::clicked, this, &QWallOpWidget::onExpImgClick);
    connect(ui._btnExpCAD, &QAbstractButton::clicked, this, &QWallOpWidget::onExpCADClick);
    connect(ui._btnHelp, &QAbstractButton::clicked, this, &QWallOpWidget::onHelpClick);
    for (QCheckBox* box : {ui._chWall, ui._chDoor, ui._chWindow, ui._chObject, ui._chPillar, ui._chText})
        connect(box, &QAbstractButton::clicked, this, &QWallOpWidget::onSelectFilterChange);
}

void QWallOpWidget::setDialogs(std::unique_ptr<RibbonDialogs> replacement)
{
    dialogs = std::move(replacement);
}

void QWallOpWidget::onWallAddClick()
{
    createWallTool->toggle();
}

void QWallOpWidget::onDoorAddClick()
{
    createDoorTool->toggle();
}

void QWallOpWidget::onWndAddClick()
{
    createWindowTool->toggle();
}

void QWallOpWidget::onAddObjClick()
{
    createObjectTool->toggle();
}

void QWallOpWidget::onSelObjClick()
{
    selectTool->toggle();
}

void QWallOpWidget::onPillarClick()
{
    createPillarTool->toggle();
}

void QWallOpWidget::clickSelectTool()
{
    ui._btnSelObj->click();
}

void QWallOpWidget::armSelectTool()
{
    if (!ui._btnSelObj->isChecked())
        clickSelectTool();
}

// A pick arms the furniture tool. Without a symbol there is nothing to place, so nothing
// is armed, and an armed furniture tool hands over to selecting, as a cancel does.
void QWallOpWidget::onCurrentSymbolChanged(DxfSymbol* symbol)
{
    if (symbol && !ui._btnAddObj->isChecked())
        ui._btnAddObj->click();
    else if (!symbol && ui._btnAddObj->isChecked())
        clickSelectTool();
}

void QWallOpWidget::deleteSelection()
{
    objectEditor()->deleteSelection();
}

void QWallOpWidget::onZTop()
{
    objectEditor()->moveSelectionToTop();
}

void QWallOpWidget::onZBottom()
{
    objectEditor()->moveSelectionToBottom();
}

// Deleting and re-stacking act on the selection, which only the select tool makes.
void QWallOpWidget::onObjButtonToggle(bool)
{
    const bool selecting = ui._btnSelObj->isChecked();
    ui._btnDeleteObject->setEnabled(selecting);
    ui._btnToTop->setEnabled(selecting);
    ui._btnToBottom->setEnabled(selecting);
}

void QWallOpWidget::onSelectFilterChange()
{
    const std::pair<QCheckBox*, unsigned> bits[] = {
        {ui._chWindow, 4}, {ui._chDoor, 2}, {ui._chObject, 8}, {ui._chText, 32}, {ui._chPillar, 16}, {ui._chWall, 1},
    };
    unsigned mask = 0;
    for (const auto& [box, bit] : bits)
        if (box->isChecked())
            mask += bit;
    objectEditor()->setTypeFilter(mask);
}

void QWallOpWidget::onZoomIn()
{
    planView()->zoomIn();
}

void QWallOpWidget::onZoomOut()
{
    planView()->zoomOut();
}

void QWallOpWidget::onZoomSelectChange(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char('%'), Qt::CaseSensitive);
    if (IView2D* view = planView())
        view->setZoomPercent(digits.toInt(nullptr, 10));
}

// A label in the middle of what the view shows, undone in one step.
void QWallOpWidget::onTextClick()
{
    auto* text = new HomeText();
    text->setText(UiText::defaultText());
    IView2D* view = planView();
    const QWidget* visible = view->widget()->viewport();
    const Vec2 centre = (view->mapToWorld(0, 0) + view->mapToWorld(visible->width(), visible->height())) * 0.5f;
    const OrientedBox2D outline = text->outline();
    const Vec2 halfDiagonal = (outline.localMax - outline.localMin) * 0.5f;
    entityInterface<IMovableEntity>(text)->setPosition(centre - halfDiagonal);
    findService<ICommandManager>("ICommandManager")->push(new CreateEntityCommand(text));
    HomeDocument::current()->addEntity(text);
}

void QWallOpWidget::onHelpClick()
{
    if (!helpWidget) {
        helpWidget = new QHelpWidget();
        // A tool window above the main window, freed with it.
        helpWidget->setParent(parentWidget() ? parentWidget() : this, Qt::Tool);
    }
    helpWidget->show();
    helpWidget->loadArticles();
}

void QWallOpWidget::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    const int width = event->size().width();
    ui.menuBg->resize(width, ui.menuBg->height());
    QToolButton* close = ui.closeAppButton;
    close->move(width - close->width(), close->y());
    QToolButton* maxRestore = ui.maxRestoreButton;
    maxRestore->move(close->x() - maxRestore->width() - 1, maxRestore->y());
    QToolButton* minimize = ui.minimizeButton;
    minimize->move(maxRestore->x() - minimize->width() - 1, minimize->y());
    ui.topBlueLine->resize(width, 1);
}
