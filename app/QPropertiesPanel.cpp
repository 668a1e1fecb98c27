#include "app/QPropertiesPanel.h"

#include "app/PanelPlacement.h"
#include "app/PropertyManager.h"
#include "app/QDoorProperties.h"
#include "app/QObjectProperties.h"
#include "app/QPillarProperties.h"
#include "app/QTextProperties.h"
#include "app/QWallProperties.h"
#include "app/QWindowProperties.h"
#include "model/EntityBase.h"
#include "model/HomeEntityBase.h"
#include "model/UiText.h"

#include <QScreen>

namespace {
// The editor sits below the hide button.
const int editorTop = 30;
}

QPropertiesPanel::QPropertiesPanel(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    if (PropertyManager* manager = PropertyManager::find())
        manager->setPanel(this);
    addEditor<QWallProperties>(TypeHomeWall);
    addEditor<QDoorProperties>(TypeHomeDoor);
    addEditor<QWindowProperties>(TypeHomeWindow);
    addEditor<QObjectProperties>(TypeHomeObject);
    addEditor<QPillarProperties>(TypeHomePillar);
    addEditor<QTextProperties>(TypeHomeText);
    m_defaultTitle = windowTitle();
    connect(ui._btnHide, &QToolButton::clicked, this, &QPropertiesPanel::onHideClick);
}

QPropertiesPanel::~QPropertiesPanel()
{
    PropertyManager* manager = PropertyManager::find();
    if (manager && manager->panel() == this)
        manager->setPanel(nullptr);
}

template <typename Editor>
void QPropertiesPanel::addEditor(int typeId)
{
    // Children of the panel from the start, so they go with it.
    auto* editor = new Editor(this);
    editor->hide();
    m_editors[typeId] = editor;
    m_widgets[typeId] = editor;
}

QWidget* QPropertiesPanel::editorWidget(int typeId) const
{
    const auto found = m_widgets.find(typeId);
    return found == m_widgets.end() ? nullptr : found->second;
}

void QPropertiesPanel::showFor(EntityBase* entity, Vec2 anchor)
{
    auto* shown = dynamic_cast<HomeEntityBase*>(entity);
    QWidget* widget = shown ? editorWidget(shown->typeId()) : nullptr;
    if (!widget) {
        hide();
        m_currentEditor = nullptr;
        m_currentEntity.reset();
        m_entityWatch.disconnect();
        setWidget(nullptr);
        setWindowTitle(m_defaultTitle);
        return;
    }
    setWidget(widget);
    setWindowTitle(widget->windowTitle());
    widget->show();
    IPropertyWidget* editor = m_editors.at(shown->typeId());
    editor->setEntity(shown);
    m_currentEditor = editor;
    m_currentEntity.reset(shown);
    m_entityWatch.connectSafe(shown->changed, this, &QPropertiesPanel::onEntityChanged);
    setVisible(m_autoShow);
    // Placed once shown, when the window's frame is known.
    placeBeside(anchor);
}

void QPropertiesPanel::placeBeside(Vec2 anchor)
{
    QWidget* window = parentWidget();
    const QPoint origin = window ? window->pos() : QPoint();
    const QPoint beside(int(float(origin.x()) + anchor.x + 80.0f), int(float(origin.y()) + anchor.y - 30.0f));
    const QScreen* screen = window ? window->screen() : this->screen();
    if (!screen) {
        move(beside);
        return;
    }
    // The window manager's frame, once there is one, is part of what must fit.
    const QSize frame = size() + (frameGeometry().size() - geometry().size());
    move(placeInside(beside, frame, screen->availableGeometry()));
}

void QPropertiesPanel::setWidget(QWidget* widget)
{
    if (m_shownWidget)
        m_shownWidget->hide();
    m_shownWidget = widget;
    if (!widget)
        return;
    widget->setParent(this);
    widget->move(0, editorTop);
    resize(widget->width(), widget->height() + editorTop);
}

void QPropertiesPanel::onEntityChanged(HomeEntityBase*)
{
    if (m_refillPending)
        return;
    m_refillPending = true;
    // Later: a drag, an undo or a joint follow-up changes the entity many times in one
    // go, and the editor's own edit is still running when its change is announced.
    QMetaObject::invokeMethod(this, &QPropertiesPanel::refillPending, Qt::QueuedConnection);
}

void QPropertiesPanel::refillPending()
{
    m_refillPending = false;
    // Destroyed or deactivated meanwhile: the selection clears the panel.
    if (m_currentEditor && m_currentEntity && m_currentEntity->isActive())
        m_currentEditor->setEntity(m_currentEntity.get());
}

void QPropertiesPanel::onHideClick()
{
    if (m_autoShow) {
        hide();
        m_shownButtonText = ui._btnHide->text();
        ui._btnHide->setText(UiText::autoShowProperties());
        m_autoShow = false;
    } else {
        m_autoShow = true;
        ui._btnHide->setText(m_shownButtonText);
    }
}
