#include "app/QPropertiesPanel.h"

#include "app/PropertyManager.h"
#include "app/QDoorProperties.h"
#include "app/QObjectProperties.h"
#include "app/QPillarProperties.h"
#include "app/QTextProperties.h"
#include "app/QWallProperties.h"
#include "app/QWindowProperties.h"
#include "model/EntityBase.h"
#include "model/HomeEntityBase.h"
#include "model/PropertyModifyCommand.h"
#include "model/UiText.h"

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
    // The wall and text editors' undo hooks must run before the panel's refill.
    addEditor<QWallProperties>(TypeHomeWall);
    addEditor<QDoorProperties>(TypeHomeDoor);
    addEditor<QWindowProperties>(TypeHomeWindow);
    addEditor<QObjectProperties>(TypeHomeObject);
    addEditor<QPillarProperties>(TypeHomePillar);
    addEditor<QTextProperties>(TypeHomeText);
    m_defaultTitle = windowTitle();
    m_undoHook.connectSafe(propertyChanged, this, &QPropertiesPanel::onPropertyChanged);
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
    const QPoint origin = parentWidget() ? parentWidget()->pos() : QPoint();
    move(int(float(origin.x()) + anchor.x + 80.0f), int(float(origin.y()) + anchor.y - 30.0f));
    setVisible(m_autoShow);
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

void QPropertiesPanel::refresh()
{
    if (m_currentEditor && m_currentEntity)
        m_currentEditor->setEntity(m_currentEntity.get());
}

void QPropertiesPanel::onPropertyChanged(EntityBase* entity, std::string&)
{
    if (entity && entity == m_currentEntity.get())
        refresh();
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
