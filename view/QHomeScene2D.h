#pragma once

#include "model/BoundingBox2D.h"
#include "model/SignalSafer.h"

#include <QGraphicsScene>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class HomeDocument;
class HomeEntityBase;
class HomeWall;
class QPainter;
class QWallGraphicsItem;

// The plan scene: a 50 m metre grid on the dark background, and one item for every
// wall, furniture object, pillar and text added to the document.
class QHomeScene2D : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit QHomeScene2D(QObject* parent = nullptr);
    ~QHomeScene2D() override;

    void onDocumentCreated(HomeDocument* document);
    void onEntityAdded(HomeDocument* document, HomeEntityBase* entity);
    // Deletes the items of the document's entities at once, before their entities go.
    void onDocumentClearing(HomeDocument* document);

    // Adds an item that belongs to the plan's picture (like the grid) rather than to a tool.
    void addBackdropItem(QGraphicsItem* item);
    // Lays out what items left to be laid out after their next paint.
    void layoutPendingItems();
    // Renders the plan alone, as it stands now: pending layouts are done first, and the
    // overlays and tool previews are hidden while it renders.
    void renderPlan(QPainter* painter, const QRectF& target, const QRectF& source);
    // The box in metres of the current plan's outlines and of all that their items draw
    // beyond them (door swings, glyphs), as it stands now: pending layouts are done first.
    BoundingBox2D planBox();

    // The wall items of this scene by wall; each wall item enters when it is made and
    // leaves when it goes.
    void addWallItem(QWallGraphicsItem* item);
    void removeWallItem(QWallGraphicsItem* item);
    QWallGraphicsItem* wallItemOf(const HomeWall* wall) const;
    // Redraws this scene's items of the walls whose corners may take the wall's faces.
    void redrawWallsJoinedTo(HomeWall* wall);

private:
    void addGrid();
    // Deletes every item but the kept top-level ones, given in stacking order.
    void clearKeeping(const std::vector<QGraphicsItem*>& kept, bool repaint);
    // An overlay (a top-level item of neither an entity nor the backdrop) or the item
    // of a tool's preview entity.
    bool isOutsidePlan(QGraphicsItem* item) const;
    // Every item, in no particular order: spared the sort by stacking order.
    QList<QGraphicsItem*> unsortedItems() const;
    // Unites into drawn what the item of an entity's drawing and its children paint,
    // leaving out tool previews among them.
    void uniteDrawn(QGraphicsItem* item, QRectF& drawn) const;

    std::unordered_set<const QGraphicsItem*> m_backdrop;
    std::unordered_map<const HomeWall*, QWallGraphicsItem*> m_wallItems;

    // The document signals outlive the scene only in tests; the guards keep either order safe.
    SignalConnectionList m_connections;
};
