#pragma once

#include "model/EntityPointer.h"
#include "model/SignalSafer.h"
#include "model/Vec2.h"
#include "ui_QPropertiesPanel.h"

#include <QWidget>

#include <map>

class EntityBase;
class HomeEntityBase;
class IPropertyWidget;

// The floating panel that shows the editor of the one selected entity beside it, and can
// be told not to pop up. The editor follows every change of its entity, whatever made
// it: the panel refills it once the event loop runs, however many changes came first.
// It is placed relative to its parent window (the main window, which makes the panel
// its tool window; without a parent, relative to the screen's origin) and kept inside
// the available area of that window's screen.
class QPropertiesPanel : public QWidget
{
    Q_OBJECT

public:
    explicit QPropertiesPanel(QWidget* parent = nullptr);
    ~QPropertiesPanel() override;

    // The entity's editor, filled, 80 pixels right of and 30 above the anchor (in the
    // parent window's coordinates); null clears and hides the panel.
    void showFor(EntityBase* entity, Vec2 anchor);
    void setWidget(QWidget* widget);
    bool isAutoShow() const { return m_autoShow; }

    IPropertyWidget* currentEditor() const { return m_currentEditor; }
    HomeEntityBase* currentEntity() const { return m_currentEntity.get(); }
    QWidget* shownWidget() const { return m_shownWidget; }
    // The editor widget of a type id, or null.
    QWidget* editorWidget(int typeId) const;

    Ui_QPropertiesPanel ui;

public slots:
    void onHideClick();

private:
    template <typename Editor>
    void addEditor(int typeId);
    void onEntityChanged(HomeEntityBase* entity);
    void refillPending();
    void placeBeside(Vec2 anchor);

    std::map<int, IPropertyWidget*> m_editors;
    std::map<int, QWidget*> m_widgets;
    IPropertyWidget* m_currentEditor = nullptr;
    EntityPointer<HomeEntityBase> m_currentEntity;
    QString m_defaultTitle;
    // The hide button's own text, given back when automatic showing is turned on again.
    QString m_shownButtonText;
    QWidget* m_shownWidget = nullptr;
    bool m_autoShow = true;
    SignalSafer<void(HomeEntityBase*)> m_entityWatch;
    bool m_refillPending = false;
};
