#pragma once

#include "EditorFixture.h"

#include "support/ViewTestSupport.h"

#include <QPointF>
#include <QString>

#include <memory>
#include <random>
#include <string>
#include <vector>

class CreateDoorViewHandler;
class CreateObjectViewHandler;
class CreatePillarViewHandler;
class CreateWallViewHandler;
class CreateWindowHandler;
class Home2DView;
class IObjectEditor;
class ISymbolManager;
class QGraphicsItem;
class QPropertiesPanel;
class QWallOpWidget;
class SelectAndModifyHandler;

// The program's editing tools, the process ribbon's, over its shown plan view, the
// properties panel and the deferred queue in the test's hands, driven by random
// operations drawn from one seeded generator. Every operation goes in as the user would
// give it: built mouse and key events through the view widget, keys typed into the
// panel's fields.
class EditSession : public EditorFixture
{
protected:
    EditSession();
    ~EditSession() override;
    void SetUp() override;
    void TearDown() override;

    // A plan of joined rooms with a tee wall in some, walls of no length at some corners
    // and tees, doors, windows, library furniture, pillars and room names, shaped by the
    // generator.
    void generatePlan();
    // Runs one random operation and answers its name.
    const char* randomOperation();
    // Empty while every joint record of an active wall has its twin on an active wall and
    // the joint holds the wall's end on it.
    static std::string jointFault();
    // Empty while every active wall drawn in the view draws what an item freshly built
    // for it draws (faces, ends and body against its joined walls) and every wall flagged
    // horizontal or vertical runs so. Runs the deferred queue first, as the program would.
    std::string drawnWallFault();
    // Imports a DXF symbol, makes it current with the ribbon listening as in the program,
    // moves the cursor over the plan and starts a new plan as New does. Empty when no tool
    // but the select tool is then armed and the plan view shows nothing.
    std::string newWithImportedSymbolFault();
    // The plan as a save writes it, each wall's joint records in a fixed order.
    static std::string normalisedXml();

    std::mt19937 random;

private:
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    float uniformReal(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }
    template <typename T>
    T pick(const std::vector<T>& items) { return items[std::size_t(uniform(0, int(items.size()) - 1))]; }

    static std::vector<HomeEntityBase*> entitiesOf(int typeId);
    static std::vector<HomeEntityBase*> openings();
    HomeEntityBase* anyEntity();
    Vec2 planPoint();
    // A point on a wall's centre line or one of its ends, for the wall tool to snap to.
    Vec2 pointOnAWall(bool end);
    Qt::KeyboardModifiers randomModifiers(double shift, double ctrl);

    QPointF pixelOf(Vec2 metres) const;
    QPointF pixelOfItem(const QGraphicsItem* item) const;
    static Vec2 centreOf(HomeEntityBase* entity);
    void mouse(QEvent::Type type, QPointF pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void click(QPointF pixel, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Hover, press, a few moves towards the end and the release there.
    void dragFrom(QPointF from, Vec2 offsetMetres, Qt::KeyboardModifiers modifiers);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void arm(IView2DEventHandler* tool);
    // The tool's own ending: a right click, then the ticks that bring the select tool back.
    void endCreationTool();
    bool selectByClick(HomeEntityBase* entity);

    struct Place
    {
        HomeWall* wall;
        int component;
    };
    struct Joint
    {
        Place one;
        Place other;
    };
    // Walls of no length as older saves and hand-made files hold them, where two walls
    // meet (a room's corner, a tee's foot): joined there by both ends or one, or in the
    // chain between the two walls.
    HomeWall* addWallOfNoLength(Vec2 at);
    void addJoints(std::vector<Joint>& joints, const std::vector<Joint>& added);
    void addWallOfNoLengthBetween(Place first, Place second, std::vector<Joint>& joints);

    void drawWalls();
    void placeOpening(IView2DEventHandler* tool);
    void placeObject();
    void placePillar();
    void dragEntity();
    void rubberBand();
    void nudge();
    void dragWall();
    void resize();
    void rotate();
    void deleteSelection();
    void editProperty();
    void editJoinedWall();
    void nudgeOpening();
    void undoRedoInAChain();
    // Clicks where the cursor stands, moves on along one axis, and clicks again.
    Vec2 chainStep(Vec2 at);

    std::unique_ptr<QPropertiesPanel> m_panel;
    std::unique_ptr<TestDeferredQueue> m_queue;
    IObjectEditor* m_editor = nullptr;
    ISymbolManager* m_symbols = nullptr;
    // The process ribbon, its view and its tools, which outlive the session.
    QWallOpWidget* m_ribbon = nullptr;
    Home2DView* m_view = nullptr;
    SelectAndModifyHandler* m_selectTool = nullptr;
    CreateWallViewHandler* m_wallTool = nullptr;
    CreateDoorViewHandler* m_doorTool = nullptr;
    CreateWindowHandler* m_windowTool = nullptr;
    CreateObjectViewHandler* m_objectTool = nullptr;
    CreatePillarViewHandler* m_pillarTool = nullptr;
    // Seconds on the edit clock; each property edit comes later than the last one can fold.
    double m_clock = 0;
};
