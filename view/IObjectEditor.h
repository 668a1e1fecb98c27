#pragma once

#include "model/IService.h"
#include "model/Signal.h"
#include "model/SignalSafer.h"
#include "model/Vec2.h"

#include <QGraphicsScene>
#include <QPointer>

#include <vector>

class HomeEntityBase;
class IView2D;
class QAbstractGraphicsShapeItem;
class QGraphicsRectItem;
class QMouseEvent;
class QSelectionLayer;
class SelectionRecord;

// Owns the selection of the plan: one record with a marker per selected entity, the
// hover outline of the select tool and the selection type filter. Delete, bring to top
// and send to bottom act on the whole selection as one undo step each.
class IObjectEditor : public IService
{
public:
    IObjectEditor();
    ~IObjectEditor() override;
    IObjectEditor(const IObjectEditor&) = delete;
    IObjectEditor& operator=(const IObjectEditor&) = delete;

    // The editor made first: the one service of the program, or null before it is made.
    static IObjectEditor* instance() { return s_instance; }

    // After the click selection selected a pressed entity, so that a drag can start.
    Signal<void(HomeEntityBase*, QMouseEvent*, IView2D*)> entityPressed;
    // After every change of the selection made through the editor.
    Signal<void(IObjectEditor*, std::vector<SelectionRecord*>*)> selectionChanged;
    // True when a move, resize or rotate gesture starts, false when it ends.
    Signal<void(bool)> transformStateChanged;

    const std::vector<SelectionRecord*>& selection() const { return m_selection; }
    bool isSelected(const HomeEntityBase* entity) const;
    HomeEntityBase* hoveredEntity() const { return m_hovered; }
    QGraphicsRectItem* hoverOutline();

    void setTypeFilter(unsigned mask) { m_typeFilter = mask; }
    unsigned typeFilter() const { return m_typeFilter; }

    // additive 0 replaces the selection; any other value adds the entity, or removes it
    // when it is selected. A null entity with 0 clears the selection.
    void selectEntity(HomeEntityBase* entity, int additive);
    // Adds every listed entity not yet selected, in list order; 0 clears first.
    void selectEntities(const std::vector<HomeEntityBase*>& entities, int additive);

    void deleteSelection();
    void moveSelectionToTop();
    void moveSelectionToBottom();

    // Shows the properties of a single selected entity beside it, or clears the panel.
    void updateSelectionView();

    void showHover(HomeEntityBase* entity, QGraphicsScene* scene);
    void hideHover();
    void showUnsupportedNotice(HomeEntityBase* entity);
    // Sets the alpha of the item's pen colour and brush colour.
    static void setItemOpacity(QAbstractGraphicsShapeItem* item, double alpha);

private:
    friend class SelectionRecord;

    void addToSelection(HomeEntityBase* entity);
    void removeFromSelection(HomeEntityBase* entity);
    void clearSelection();
    // An entity that became inactive or was destroyed leaves the selection.
    void dropEntity(HomeEntityBase* entity);
    void watchHovered(HomeEntityBase* entity);
    void onTransformStateChanged(bool running);
    void moveSelectionInZ(bool toTop);
    Vec2 panelAnchor(HomeEntityBase* entity);
    static QGraphicsScene* planScene();
    // The parent of the markers in the scene, made with the first of them there.
    QGraphicsItem* markerLayer(QGraphicsScene* scene);

    QGraphicsRectItem* m_hoverOutline = nullptr;
    // The scene that owns the hover outline; it deletes the outline when it goes.
    QPointer<QGraphicsScene> m_hoverScene;
    HomeEntityBase* m_hovered = nullptr;
    SignalConnectionList m_hoverWatch;
    std::vector<SelectionRecord*> m_selection;
    // Null once its scene deleted it.
    QPointer<QSelectionLayer> m_markerLayer;
    unsigned m_typeFilter = 65535;

    static IObjectEditor* s_instance;
};
