#pragma once

#include "model/SignalSafer.h"

#include <QGraphicsScene>

class HomeDocument;
class HomeEntityBase;

// The plan scene: a 50 m metre grid on the dark background, and one item for every
// wall, furniture object, pillar and text added to the document.
class QHomeScene2D : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit QHomeScene2D(QObject* parent = nullptr);

    void onDocumentCreated(HomeDocument* document);
    void onEntityAdded(HomeDocument* document, HomeEntityBase* entity);

private:
    void addGrid();

    // The document signals outlive the scene only in tests; the guards keep either order safe.
    SignalConnectionList m_connections;
};
