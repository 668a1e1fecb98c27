#pragma once

#include "model/SignalSafer.h"

#include <QGraphicsScene>
#include <QPointer>

class EntityBase;
class HomeEntityBase;
class IObjectEditor;
class QGraphicsArrow;
class QGraphicsRectItem;

// One selected entity with the marker drawn around it and, for the first record of a
// selection, the axis arrows. It follows the entity's changes and leaves the selection
// when the entity becomes inactive or is destroyed.
class SelectionRecord
{
public:
    // The marker is made in the editor's marker layer of the scene; with no scene the
    // record keeps it to itself.
    SelectionRecord(IObjectEditor* editor, HomeEntityBase* entity, QGraphicsScene* scene);
    ~SelectionRecord();
    SelectionRecord(const SelectionRecord&) = delete;
    SelectionRecord& operator=(const SelectionRecord&) = delete;

    HomeEntityBase* entity() const { return m_entity; }
    // Null once the scene that held it is gone.
    QGraphicsRectItem* marker() const { return itemsAlive() ? m_marker : nullptr; }
    // Null unless the record was alone in the selection when it was made.
    QGraphicsArrow* axes() const { return itemsAlive() ? m_axes : nullptr; }

    void makeAxes();
    void placeMarker();
    void onEntityActiveChanged(bool active);
    void onEntityVisibleChanged(bool visible);

private:
    void onEntityDestroyed(EntityBase* entity);
    void leaveSelection();
    // The scene deletes its items when it goes; the record touches them only while they live.
    bool itemsAlive() const { return !m_hadScene || m_scene; }

    IObjectEditor* m_editor;
    HomeEntityBase* m_entity;
    QGraphicsRectItem* m_marker;
    QGraphicsArrow* m_axes = nullptr;
    SignalConnectionList m_connections;
    QPointer<QGraphicsScene> m_scene;
    bool m_hadScene;
};
