// Takes the pictures of the help articles from the program's own plan view, so that
// they show what the program really draws. Run from the program folder (the symbol
// library and the style sheet are read from there):
//
//   kavudor_help_pictures <output folder>
//
// Every picture is a grab of a real Home2DView on the offscreen platform, with the real
// tools driven by the events a user would send.

#include "app/AppStartup.h"
#include "app/ClassRegistration.h"
#include "app/PropertyManager.h"
#include "app/QPropertiesPanel.h"
#include "model/HomeDocument.h"
#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"
#include "model/ServiceRegistry.h"
#include "symbols/ISymbolManager.h"
#include "view/CreateDoorViewHandler.h"
#include "view/CreateObjectViewHandler.h"
#include "view/CreateWallViewHandler.h"
#include "view/Home2DView.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

namespace {

// Narrow enough for the help window's text column.
const QSize viewSize(500, 320);

// The pictures' plans are written from (0, 0) and stand this far into the scene, whose
// top left corner the view cannot scroll past.
Vec2 shifted(Vec2 metres)
{
    return metres + Vec2(5, 4);
}

class HelpPictures
{
public:
    explicit HelpPictures(const QString& folder);

    bool takeAll();

private:
    bool takePlan();
    bool takeWallClosing();
    bool takeWallLength();
    bool takeDoorTool();
    bool takeFurnitureTool();
    bool takeSelection();

    // The walls of a two-room flat, drawn with the wall tool with the flat seen whole:
    // the outline as one chain, then the partition from the top wall's body to the
    // bottom wall's body.
    void drawFlat();
    // The wall tool, from the top-left corner of a 4 by 2.5 m room round to its
    // bottom-left corner, the chain still open.
    void drawOpenRoom();
    void furnish();
    void reset();

    QPointF at(Vec2 metres) const;
    void move(Vec2 metres);
    void hover(Vec2 metres);
    void click(Vec2 metres);
    void key(int key);
    void look(Vec2 centre, int percent);
    // Scrolls so that the plan point lies at that pixel of the view.
    void lookWith(Vec2 point, QPointF pixel);
    bool save(const QPixmap& picture, const char* name);
    // Saves the view's picture and clears the plan for the next one.
    bool saveViewAndReset(const char* name);

    static HomeObject* addObject(const char* file, Vec2 position, float rotation = 0);
    static void addText(const QString& text, Vec2 position);

    QString outputFolder;
    QMainWindow window;
    Home2DView* view;
    QPropertiesPanel* panel;
    CreateWallViewHandler wallTool;
    CreateDoorViewHandler doorTool;
    CreateObjectViewHandler objectTool;
    HomeObject* bed = nullptr;
};

HelpPictures::HelpPictures(const QString& folder)
    : outputFolder(folder)
{
    view = new Home2DView(&window);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    window.setCentralWidget(view);
    window.move(0, 0);
    window.resize(viewSize);
    // As in the program: the panel is a tool window of the main window.
    panel = new QPropertiesPanel();
    panel->setParent(&window, Qt::Tool);
    window.show();
}

bool HelpPictures::takeAll()
{
    return takePlan() && takeWallClosing() && takeWallLength() && takeDoorTool() && takeFurnitureTool()
           && takeSelection();
}

QPointF HelpPictures::at(Vec2 metres) const
{
    const Vec2 pixel = view->mapFromScene(shifted(metres) * 70);
    return QPointF(pixel.x, pixel.y);
}

void HelpPictures::move(Vec2 metres)
{
    QMouseEvent event(QEvent::MouseMove, at(metres), at(metres), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}

// The view places the tip at the cursor only while it shows, so a tip that a move has
// just shown needs a second move to stand beside the cursor.
void HelpPictures::hover(Vec2 metres)
{
    move(metres);
    move(metres);
}

void HelpPictures::click(Vec2 metres)
{
    move(metres);
    QMouseEvent press(QEvent::MouseButtonPress, at(metres), at(metres), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at(metres), at(metres), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
}

void HelpPictures::key(int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
}

void HelpPictures::look(Vec2 centre, int percent)
{
    view->setZoomPercent(percent);
    const Vec2 scenePoint = shifted(centre) * 70;
    view->centerOn(scenePoint.x, scenePoint.y);
}

void HelpPictures::lookWith(Vec2 point, QPointF pixel)
{
    const QPointF shift = (QPointF(view->viewport()->width(), view->viewport()->height()) / 2 - pixel) / view->zoom();
    view->centerOn(QPointF(point.x * 70, point.y * 70) + shift);
}

bool HelpPictures::save(const QPixmap& picture, const char* name)
{
    const QString path = outputFolder + QLatin1Char('/') + QLatin1String(name);
    if (picture.isNull() || !picture.save(path, "png")) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(path));
        return false;
    }
    return true;
}

bool HelpPictures::saveViewAndReset(const char* name)
{
    const bool saved = save(view->grab(), name);
    reset();
    return saved;
}

void HelpPictures::reset()
{
    IViewService2D::instance()->clearHandlers();
    IObjectEditor::instance()->selectEntity(nullptr, 0);
    HomeDocument::current()->clear();
    bed = nullptr;
}

void HelpPictures::drawOpenRoom()
{
    look({3.0f, 2.2f}, 90);
    IViewService2D::instance()->setHandler(&wallTool, 1);
    click({1.0f, 1.0f});
    click({5.0f, 1.0f});
    click({5.0f, 3.5f});
    click({1.0f, 3.5f});
}

void HelpPictures::drawFlat()
{
    look({4.5f, 3.0f}, 55);
    IViewService2D::instance()->setHandler(&wallTool, 1);
    click({0.5f, 0.5f});
    click({8.5f, 0.5f});
    click({8.5f, 5.5f});
    click({0.5f, 5.5f});
    // Near the first wall's start the tool offers to close the room.
    click({0.5f, 0.55f});
    click({4.5f, 0.5f});
    click({4.5f, 5.5f});
    IViewService2D::instance()->clearHandlers();
}

HomeObject* HelpPictures::addObject(const char* file, Vec2 position, float rotation)
{
    auto* library = static_cast<ISymbolManager*>(ServiceRegistry::instance().getService("ISymbolManager"));
    auto* object = new HomeObject(library->findSymbol(QStringLiteral("/innersymbol/") + QLatin1String(file)));
    object->setPosition(shifted(position));
    object->setRotation(rotation);
    HomeDocument::current()->addEntity(object);
    return object;
}

void HelpPictures::addText(const QString& text, Vec2 position)
{
    auto* label = new HomeText();
    label->setText(text);
    label->setFontSize(0.3f);
    label->setPosition(shifted(position));
    HomeDocument::current()->addEntity(label);
}

// Doors and windows in the walls the wall tool drew, furniture from the built-in
// library, a pillar and two labels.
void HelpPictures::furnish()
{
    std::vector<HomeEntityBase*> walls;
    HomeDocument::current()->collectEntitiesVector(walls, TypeHomeWall);
    auto wallAt = [&walls](Vec2 a, Vec2 b) -> HomeWall* {
        for (HomeEntityBase* entity : walls) {
            auto* wall = static_cast<HomeWall*>(entity);
            if ((wall->position1() - shifted(a)).length() < 0.01f && (wall->position2() - shifted(b)).length() < 0.01f)
                return wall;
        }
        return nullptr;
    };
    HomeWall* top = wallAt({0.5f, 0.5f}, {8.5f, 0.5f});
    HomeWall* bottom = wallAt({8.5f, 5.5f}, {0.5f, 5.5f});
    HomeWall* partition = wallAt({4.5f, 0.5f}, {4.5f, 5.5f});
    if (!top || !bottom || !partition)
        return;
    auto* window1 = new HomeWindow();
    top->addAttachment(window1);
    window1->setPosition(1.2f);
    auto* window2 = new HomeWindow();
    top->addAttachment(window2);
    window2->setPosition(5.5f);
    auto* entrance = new HomeDoor();
    entrance->setOpenType(2);
    bottom->addAttachment(entrance);
    entrance->setPosition(1.0f);
    auto* inner = new HomeDoor();
    partition->addAttachment(inner);
    inner->setOpenType(2);
    inner->setPosition(3.8f);

    bed = addObject("double_bed.dxf", {2.4f, 2.0f});
    addObject("nightstand.dxf", {1.0f, 1.2f});
    addObject("wardrobe.dxf", {2.3f, 4.95f});
    addObject("sofa.dxf", {6.6f, 4.85f}, 180);
    addObject("round_table.dxf", {6.6f, 2.6f});
    addObject("plant.dxf", {8.0f, 1.0f});
    auto* pillar = new HomePillar();
    pillar->setPosition(shifted({8.5f, 5.5f}));
    HomeDocument::current()->addEntity(pillar);
    addText(QStringLiteral(u"卧室"), {1.0f, 3.4f});
    addText(QStringLiteral(u"客厅"), {5.0f, 1.2f});
}

bool HelpPictures::takePlan()
{
    drawFlat();
    furnish();
    look({4.5f, 3.0f}, 55);
    return saveViewAndReset("plan.png");
}

bool HelpPictures::takeWallClosing()
{
    drawOpenRoom();
    hover({1.0f, 1.08f});
    return saveViewAndReset("wall_closing.png");
}

bool HelpPictures::takeWallLength()
{
    look({3.0f, 2.0f}, 90);
    IViewService2D::instance()->setHandler(&wallTool, 1);
    click({1.0f, 1.5f});
    hover({2.2f, 1.6f});
    for (int digit : {Qt::Key_3, Qt::Key_0, Qt::Key_0, Qt::Key_0})
        key(digit);
    return saveViewAndReset("wall_length.png");
}

bool HelpPictures::takeDoorTool()
{
    drawOpenRoom();
    click({1.0f, 1.05f});
    IViewService2D::instance()->setHandler(&doorTool, 1);
    hover({2.6f, 3.5f});
    key(Qt::Key_Space);
    key(Qt::Key_Space);
    hover({2.5f, 3.5f});
    return saveViewAndReset("door_tool.png");
}

bool HelpPictures::takeFurnitureTool()
{
    drawFlat();
    look({5.5f, 3.0f}, 70);
    auto* library = static_cast<ISymbolManager*>(ServiceRegistry::instance().getService("ISymbolManager"));
    library->setCurrentSymbol(library->findSymbol(QStringLiteral("/innersymbol/double_bed.dxf")));
    IViewService2D::instance()->setHandler(&objectTool, 1);
    // A tenth of a metre from the partition: the bed snaps against it.
    hover({5.6f, 2.5f});
    return saveViewAndReset("furniture_tool.png");
}

// The bed selected: its marker and axes in the plan, and the floating properties panel
// beside it, painted where the program puts it. The bed stands at the left so that the
// panel stays within the picture's width.
bool HelpPictures::takeSelection()
{
    drawFlat();
    furnish();
    look({4.5f, 3.0f}, 90);
    if (!bed)
        return false;
    lookWith(bed->position(), QPointF(68, 130));
    IObjectEditor::instance()->selectEntity(bed, 0);
    const QPixmap plan = view->grab();
    const QPixmap properties = panel->grab();
    const QPoint panelAt = view->mapFromGlobal(panel->pos());
    const QRect bounds = QRect(QPoint(0, 0), plan.size()).united(QRect(panelAt, properties.size()));
    QPixmap picture(bounds.size());
    picture.fill(QColor(200, 200, 200));
    QPainter painter(&picture);
    painter.drawPixmap(-bounds.topLeft(), plan);
    painter.drawPixmap(panelAt - bounds.topLeft(), properties);
    painter.end();
    const bool saved = save(picture, "selection.png");
    reset();
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program folder is the working folder, as long as nothing moves it.
    prepareProgramFolder(app);
    registerAllClasses();
    registerServices();
    HomeDocument::newDocument();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    HelpPictures pictures(folder);
    return pictures.takeAll() ? 0 : 1;
}
