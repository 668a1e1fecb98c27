#include "app/QWallOpWidget.h"

#include "app/PlanImageExport.h"
#include "app/QHelpWidget.h"
#include "model/AppFiles.h"
#include "model/HomeDocument.h"
#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/HomeText.h"
#include "model/CreateEntityCommand.h"
#include "model/ICommandManager.h"
#include "model/PropertyModifyCommand.h"
#include "model/ServiceRegistry.h"
#include "symbols/DxfSymbol.h"
#include "symbols/IExportManager.h"
#include "symbols/ISymbolManager.h"
#include "symbols/SymbolDefine.h"
#include "view/SelectAndModifyHandler.h"
#include "view/CreateDoorViewHandler.h"
#include "view/CreateObjectViewHandler.h"
#include "view/CreatePillarViewHandler.h"
#include "view/CreateWallViewHandler.h"
#include "view/CreateWindowHandler.h"
#include "view/Home2DView.h"
#include "view/QBaseHomeGraphicsItem.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"
#include "view/QHomeObjectGraphicsItem.h"
#include "view/QHomeScene2D.h"
#include "view/QOpTip.h"
#include "view/SelectionRecord.h"
#include "support/ProcessRibbon.h"
#include "support/TestWalls.h"
#include "symbols/SymbolTestFiles.h"
#include "support/ViewTestSupport.h"
#include "support/QtMessageGuard.h"
#include "support/RibbonTexts.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Answers the ribbon's file dialogs and keeps the errors it shows.
class AnsweringDialogs : public RibbonDialogs
{
public:
    QString imageFile() override
    {
        ++asked;
        return imagePath;
    }
    QString dxfFile() override
    {
        ++asked;
        return dxfPath;
    }
    void showError(const QString&, const QString& text) override { errors << text; }

    QString imagePath;
    QString dxfPath;
    int asked = 0;
    QStringList errors;
};

ISymbolManager* symbolLibrary()
{
    if (!findService<ISymbolManager>("ISymbolManager"))
        ServiceRegistry::instance().registerService(new ISymbolManager(QStringLiteral(KAVUDOR_SOURCE_DIR "/data")),
                                                    "ISymbolManager");
    return findService<ISymbolManager>("ISymbolManager");
}

// As in the program, the plan view and the ribbon with its tools live as long as the
// process (the process ribbon); every test starts from an empty plan with no tool armed.
class QWallOpWidgetTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (s_ribbon)
            return;
        viewService();
        recordingPropertyManager();
        symbolLibrary();
        if (!findService<IExportManager>("IExportManager"))
            ServiceRegistry::instance().registerService(new IExportManager(), "IExportManager");
        s_view = ProcessRibbon::view();
        s_ribbon = ProcessRibbon::ribbon();
    }

    void SetUp() override
    {
        setAppDirForTest(temp.path());
        viewService()->setView(s_view);
        s_view->resize(600, 400);
        s_view->setSceneRect(QRectF());
        document()->clear();
        s_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s_view));
        auto answering = std::make_unique<AnsweringDialogs>();
        dialogs = answering.get();
        ribbon()->setDialogs(std::move(answering));
        for (QCheckBox* box : filterBoxes())
            box->setChecked(true);
        IObjectEditor::instance()->setTypeFilter(65535);
    }

    void TearDown() override
    {
        viewService()->clearHandlers();
        queue.runTick();
        queue.runTick();
        viewService()->clearHandlers();
        ICommandManager::find()->clear();
        document()->clear();
        setAppDirForTest(QString());
    }

    static QWallOpWidget* ribbon() { return s_ribbon; }
    static const Ui_QWallOpWidget& form() { return s_ribbon->form(); }
    static HomeDocument* document() { return HomeDocument::current(); }
    static IView2DEventHandler* armedTool() { return viewService()->handler(1); }
    static std::vector<QCheckBox*> filterBoxes()
    {
        return {form()._chWall, form()._chDoor, form()._chWindow, form()._chObject, form()._chPillar, form()._chText};
    }

    static HomePillar* addPillar(Vec2 centre, float side)
    {
        auto* pillar = new HomePillar();
        pillar->setSize({side, side});
        pillar->setPosition(centre);
        document()->addEntity(pillar);
        return pillar;
    }

    void rightClickInView()
    {
        auto down = mouseEvent(QEvent::MouseButtonPress, QPointF(300, 200), Qt::RightButton);
        send(s_view->viewport(), down.get());
        auto up = mouseEvent(QEvent::MouseButtonRelease, QPointF(300, 200), Qt::RightButton);
        send(s_view->viewport(), up.get());
    }

    QTemporaryDir temp;
    TestDeferredQueue queue;
    AnsweringDialogs* dialogs = nullptr;

    static Home2DView* s_view;
    static QWallOpWidget* s_ribbon;
};

Home2DView* QWallOpWidgetTest::s_view = nullptr;
QWallOpWidget* QWallOpWidgetTest::s_ribbon = nullptr;

struct ToolButton
{
    const char* name;
    QToolButton* Ui_QWallOpWidget::*button;
    IView2DEventHandler* (*tool)(QWallOpWidget*);
};

const std::vector<ToolButton>& toolButtons()
{
    static const std::vector<ToolButton> table = {
        {"wall", &Ui_QWallOpWidget::_btnAddWall, [](QWallOpWidget* r) -> IView2DEventHandler* { return r->wallTool(); }},
        {"pillar", &Ui_QWallOpWidget::_btnAddPillar, [](QWallOpWidget* r) -> IView2DEventHandler* { return r->pillarTool(); }},
        {"door", &Ui_QWallOpWidget::_btnAddDoor, [](QWallOpWidget* r) -> IView2DEventHandler* { return r->doorTool(); }},
        {"window", &Ui_QWallOpWidget::_btnAddWnd, [](QWallOpWidget* r) -> IView2DEventHandler* { return r->windowTool(); }},
        {"furniture", &Ui_QWallOpWidget::_btnAddObj, [](QWallOpWidget* r) -> IView2DEventHandler* { return r->objectTool(); }},
        {"select", &Ui_QWallOpWidget::_btnSelObj, [](QWallOpWidget* r) -> IView2DEventHandler* { return r->selectionTool(); }},
    };
    return table;
}

TEST_F(QWallOpWidgetTest, EachToolButtonArmsItsToolAndUnchecksTheOthers)
{
    for (const ToolButton& row : toolButtons()) {
        QToolButton* button = form().*row.button;
        button->click();
        EXPECT_EQ(armedTool(), row.tool(ribbon())) << row.name;
        for (const ToolButton& other : toolButtons())
            EXPECT_EQ((form().*other.button)->isChecked(), &other == &row) << row.name << " then " << other.name;
        // Deleting and re-stacking act on a selection, which only the select tool makes.
        const bool selecting = std::string(row.name) == "select";
        EXPECT_EQ(form()._btnDeleteObject->isEnabled(), selecting) << row.name;
        EXPECT_EQ(form()._btnToTop->isEnabled(), selecting) << row.name;
        EXPECT_EQ(form()._btnToBottom->isEnabled(), selecting) << row.name;
    }
}

TEST_F(QWallOpWidgetTest, ClickingTheCheckedButtonLeavesNoToolAndTheNextClickArmsItAgain)
{
    form()._btnAddWall->click();
    form()._btnAddWall->click();
    EXPECT_EQ(armedTool(), nullptr);
    EXPECT_FALSE(form()._btnAddWall->isChecked());
    form()._btnAddWall->click();
    EXPECT_EQ(armedTool(), ribbon()->wallTool());
}

TEST_F(QWallOpWidgetTest, ShortcutsQWERActLikeClicksOnWallPillarDoorAndWindow)
{
    ribbon()->show();
    ribbon()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ribbon()));
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_Q, "wall"}, {Qt::Key_W, "pillar"}, {Qt::Key_E, "door"}, {Qt::Key_R, "window"}};
    for (const auto& [key, name] : keys) {
        const ToolButton& row = *std::find_if(toolButtons().begin(), toolButtons().end(),
                                              [name = name](const ToolButton& r) { return std::string(r.name) == name; });
        QTest::keyClick(ribbon(), key);
        // A shortcut clicks with the button's short press animation.
        EXPECT_TRUE(QTest::qWaitFor([&] { return armedTool() == row.tool(ribbon()); }, 30000)) << name;
        for (const ToolButton& other : toolButtons())
            EXPECT_EQ((form().*other.button)->isChecked(), &other == &row) << name << " then " << other.name;
    }
    ribbon()->hide();
}

TEST_F(QWallOpWidgetTest, RightClickCancelsATool_AndTheTickAfterArmsTheSelectTool)
{
    form()._btnAddDoor->click();
    rightClickInView();
    queue.runTick();
    EXPECT_EQ(armedTool(), nullptr) << "the cancel runs on the first tick";
    EXPECT_FALSE(form()._btnAddDoor->isChecked());
    queue.runTick();
    EXPECT_EQ(armedTool(), ribbon()->selectionTool()) << "the select tool is armed on the tick after";
    EXPECT_TRUE(form()._btnSelObj->isChecked());
    EXPECT_TRUE(form()._btnDeleteObject->isEnabled());
    EXPECT_TRUE(form()._btnToTop->isEnabled());
    EXPECT_TRUE(form()._btnToBottom->isEnabled());
}

TEST_F(QWallOpWidgetTest, EveryCreationToolFollowsUpWithTheSelectTool)
{
    for (const ToolButton& row : toolButtons()) {
        auto* tool = dynamic_cast<WithButtonViewHandler*>(row.tool(ribbon()));
        ASSERT_NE(tool, nullptr) << row.name;
        const bool creates = std::string(row.name) != "select";
        EXPECT_EQ(tool->followUpTool(), creates ? ribbon()->selectionTool() : nullptr) << row.name;
        EXPECT_EQ(tool->button(), form().*row.button) << row.name;
    }
}

TEST_F(QWallOpWidgetTest, FilterBoxesSetTheTypeMaskOfTheSelection)
{
    struct Row
    {
        std::vector<QCheckBox*> cleared;
        unsigned mask;
    };
    const std::vector<Row> table = {
        {{form()._chText}, 31},
        {{}, 63},
        {{form()._chWall}, 62},
        {{form()._chDoor, form()._chWindow}, 57},
        {{form()._chObject, form()._chPillar}, 39},
        {filterBoxes(), 0},
    };
    EXPECT_EQ(IObjectEditor::instance()->typeFilter(), 65535u) << "no box clicked yet: every type";
    for (const Row& row : table) {
        // Each row starts from all six checked again; only clicks reach the editor, so
        // the row without a cleared box reads what re-checking the last one sent.
        for (QCheckBox* box : filterBoxes())
            if (!box->isChecked())
                box->click();
        for (QCheckBox* box : row.cleared)
            box->click();
        EXPECT_EQ(IObjectEditor::instance()->typeFilter(), row.mask);
    }
}

// The group titles and the filter boxes' texts, drawn on the dark ribbon under the
// program's style sheet.
TEST_F(QWallOpWidgetTest, GroupTitlesAndFilterBoxesAreReadableOnTheDarkRibbon)
{
    const QString sheet = QString::fromUtf8(readFile(QStringLiteral(KAVUDOR_SOURCE_DIR "/Resources/style.css")));
    ASSERT_FALSE(sheet.isEmpty());
    struct SheetScope
    {
        explicit SheetScope(const QString& sheet) { qApp->setStyleSheet(sheet); }
        ~SheetScope() { qApp->setStyleSheet(QString()); }
    } scope(sheet);
    const QImage shot = ribbon()->grab().toImage();
    const QString artifacts = QStringLiteral(KAVUDOR_TEST_ARTIFACTS_DIR);
    QDir().mkpath(artifacts);
    EXPECT_TRUE(shot.save(artifacts + QStringLiteral("/ribbon.png")));

    expectRibbonTextsReadable(ribbon(), shot);
}

TEST_F(QWallOpWidgetTest, ANewTextIsCentredInTheViewAndOneUndoTakesItAway)
{
    s_view->setZoomPercent(100);
    s_view->centerOn(QPointF(3 * 70, 2 * 70));
    const std::size_t before = ICommandManager::find()->doneCommands().size();
    form()._btnText->click();

    std::list<HomeEntityBase*> texts;
    document()->collectEntities(texts, TypeHomeText);
    ASSERT_EQ(texts.size(), 1u);
    auto* text = static_cast<HomeText*>(texts.front());
    EXPECT_EQ(text->text(), QStringLiteral("文本，文本，文本"));
    const QWidget* viewport = s_view->viewport();
    const Vec2 centre = (s_view->mapToWorld(0, 0) + s_view->mapToWorld(viewport->width(), viewport->height())) * 0.5f;
    const BoundingBox2D box = text->outline().boundingBox();
    const Vec2 boxCentre = (box.min + box.max) * 0.5f;
    EXPECT_NEAR(boxCentre.x, centre.x, 1.0 / 70);
    EXPECT_NEAR(boxCentre.y, centre.y, 1.0 / 70);
    EXPECT_EQ(ICommandManager::find()->doneCommands().size(), before + 1);

    ICommandManager::find()->undo();
    EXPECT_FALSE(text->isActive());
    texts.clear();
    document()->collectEntities(texts, TypeHomeText);
    EXPECT_TRUE(texts.empty());
}

TEST_F(QWallOpWidgetTest, TheZoomListSetsThePercentItShows)
{
    const std::pair<const char*, float> table[] = {
        {"25%", 0.25f}, {"400%", 4.0f}, {"100%", 1.0f}, {"75%", 0.75f}, {"150%", 1.5f},
    };
    for (const auto& [item, zoom] : table) {
        form().comboBox->setCurrentText(QString::fromLatin1(item));
        EXPECT_FLOAT_EQ(s_view->zoom(), zoom) << item;
    }
    // The list is never brought in line with the buttons; picking the shown item does nothing.
    form()._btnZoomIn->click();
    EXPECT_FLOAT_EQ(s_view->zoom(), 1.75f);
    form().comboBox->setCurrentText(QStringLiteral("150%"));
    EXPECT_FLOAT_EQ(s_view->zoom(), 1.75f);
    form()._btnZoomOut->click();
    form()._btnZoomOut->click();
    EXPECT_FLOAT_EQ(s_view->zoom(), 1.25f);
}

TEST_F(QWallOpWidgetTest, PickingASymbolArmsTheFurnitureTool)
{
    DxfSymbol* first = symbolLibrary()->symbols().at(0)->dxfSymbol();
    DxfSymbol* second = symbolLibrary()->symbols().at(1)->dxfSymbol();
    form()._btnAddWall->click();
    symbolLibrary()->setCurrentSymbol(first);
    EXPECT_EQ(armedTool(), ribbon()->objectTool());
    EXPECT_TRUE(form()._btnAddObj->isChecked());
    EXPECT_FALSE(form()._btnAddWall->isChecked());
    // Another pick keeps the furniture tool armed rather than toggling it off.
    symbolLibrary()->setCurrentSymbol(second);
    EXPECT_EQ(armedTool(), ribbon()->objectTool());
    EXPECT_TRUE(form()._btnAddObj->isChecked());
    symbolLibrary()->setCurrentSymbol(nullptr);
}

// Without a current symbol there is nothing to place: nothing is armed for it, and an
// armed furniture tool hands over to selecting, its preview gone.
TEST_F(QWallOpWidgetTest, LosingTheCurrentSymbolArmsNothing)
{
    struct Row
    {
        const char* armed;
        QToolButton* Ui_QWallOpWidget::*button; // null: no tool armed
        IView2DEventHandler* (*after)(QWallOpWidget*);
    };
    const Row rows[] = {
        {"no tool", nullptr, [](QWallOpWidget*) -> IView2DEventHandler* { return nullptr; }},
        {"the wall tool", &Ui_QWallOpWidget::_btnAddWall,
         [](QWallOpWidget* r) -> IView2DEventHandler* { return r->wallTool(); }},
        {"the furniture tool", &Ui_QWallOpWidget::_btnAddObj,
         [](QWallOpWidget* r) -> IView2DEventHandler* { return r->selectionTool(); }},
    };
    DxfSymbol* first = symbolLibrary()->symbols().at(0)->dxfSymbol();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.armed);
        viewService()->clearHandlers();
        if (row.button)
            (form().*row.button)->click();
        symbolLibrary()->setCurrentSymbol(nullptr);
        EXPECT_EQ(armedTool(), row.after(ribbon()));
        EXPECT_FALSE(form()._btnAddObj->isChecked());
        EXPECT_EQ(ribbon()->objectTool()->preview(), nullptr);
    }
    // A symbol picked again arms the furniture tool again.
    symbolLibrary()->setCurrentSymbol(first);
    EXPECT_EQ(armedTool(), ribbon()->objectTool());
    symbolLibrary()->setCurrentSymbol(nullptr);
}

TEST_F(QWallOpWidgetTest, TheCaptionStripFollowsTheRibbonsWidth)
{
    ribbon()->resize(1000, 141);
    QTest::qWait(0);
    QResizeEvent event(QSize(1000, 141), ribbon()->size());
    QApplication::sendEvent(ribbon(), &event);
    EXPECT_EQ(form().closeAppButton->x(), 969);
    EXPECT_EQ(form().maxRestoreButton->x(), 937);
    EXPECT_EQ(form().minimizeButton->x(), 905);
    EXPECT_EQ(form().menuBg->width(), 1000);
    EXPECT_EQ(form().topBlueLine->size(), QSize(1000, 1));
}

TEST_F(QWallOpWidgetTest, HelpShowsOneWindowAndReloadsItsArticlesOnEveryClick)
{
    form()._btnHelp->click();
    QHelpWidget* help = ribbon()->help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("help")));
    ASSERT_TRUE(writeFile(QByteArray("<p>1</p>"), temp.filePath(QStringLiteral("help/1_walls.htm"))));
    help->hide();
    form()._btnHelp->click();
    EXPECT_EQ(ribbon()->help(), help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->articleList().size(), 1u);
    help->hide();
}

// Image export ---------------------------------------------------------------------

class PlanImageTest : public QWallOpWidgetTest
{
protected:
    QImage exported()
    {
        dialogs->imagePath = temp.filePath(QStringLiteral("plan.png"));
        form()._btnExpImg->click();
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(' ').toStdString();
        return QImage(dialogs->imagePath);
    }

    // A room of four walls 0.2 m thick joined at the corners, 4 by 3 m from its top-left
    // corner: top, right, bottom and left.
    static std::vector<HomeWall*> addRoom(Vec2 corner)
    {
        const Vec2 corners[] = {corner, corner + Vec2(4, 0), corner + Vec2(4, 3), corner + Vec2(0, 3)};
        std::vector<HomeWall*> room;
        for (int i = 0; i < 4; ++i) {
            const int direction = i % 2 == 0 ? HomeWall::Horizontal : HomeWall::Vertical;
            room.push_back(makeTestWall(corners[i], corners[(i + 1) % 4], direction, 0.2f));
            document()->addEntity(room.back());
        }
        for (int i = 0; i < 4; ++i)
            HomeWall::linkTo(room[i], HomeWall::FinishEnd, room[(i + 1) % 4], HomeWall::StartEnd);
        return room;
    }

    static HomeDoor* addDoor(HomeWall* wall, int kind, int side, float at = 1.6f)
    {
        auto* door = new HomeDoor();
        door->setDoorType(kind);
        door->setOpenType(side);
        wall->addAttachment(door);
        door->setPosition(at);
        return door;
    }

    static HomeText* addLabel(Vec2 at, float rotation)
    {
        auto* text = new HomeText();
        text->setText(QStringLiteral("客厅 Living"));
        text->setPosition(at);
        text->setRotation(rotation);
        document()->addEntity(text);
        return text;
    }

    // The pillar selected with the hover outline on it, a tip shown, and the pillar
    // tool's preview following the cursor to the point.
    void showOverlaysAndPreview(HomePillar* pillar, Vec2 previewAt)
    {
        IObjectEditor::instance()->selectEntity(pillar, 0);
        IObjectEditor::instance()->showHover(pillar, s_view->scene());
        s_view->showTip(QStringLiteral("tip"));
        form()._btnAddPillar->click();
        const Vec2 pixel = s_view->mapFromScene(previewAt * 70);
        auto move = mouseEvent(QEvent::MouseMove, QPointF(pixel.x, pixel.y), Qt::NoButton);
        send(s_view->viewport(), move.get());
        ASSERT_NE(ribbon()->pillarTool()->preview(), nullptr);
    }

    static void hideOverlays()
    {
        IObjectEditor::instance()->hideHover();
        IObjectEditor::instance()->selectEntity(nullptr, 0);
        s_view->showTip(QString());
    }

    static bool near(QColor a, QColor b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
    }

    // The exported image holds every pixel the plan paints. Rendered again with the very
    // placement of the export (so that each line falls on the same pixel) but uncut, out
    // to the image's left and top edges and 200 pixels past its right and bottom ones,
    // the plan paints the same pixels inside the image's margin and none outside it.
    static void expectHoldsEverythingPainted(const QImage& image)
    {
        const int margin = PlanImageExport::margin;
        const QRect area = PlanImageExport::sceneArea(s_view->scene()->planBox());
        ASSERT_EQ(image.size(), area.size() + QSize(2 * margin, 2 * margin));
        QImage uncut(image.size() + QSize(200, 200), QImage::Format_RGB32);
        {
            QPainter painter(&uncut);
            const QRectF source = area.adjusted(-margin, -margin, margin + 200, margin + 200);
            s_view->scene()->renderPlan(&painter, QRectF(QPointF(0, 0), source.size()), source);
        }
        const QRect inside(margin, margin, area.width(), area.height());
        int litInside = 0, differing = 0, cutOff = 0;
        for (int y = 0; y < uncut.height(); ++y)
            for (int x = 0; x < uncut.width(); ++x) {
                const bool lit = qGray(uncut.pixel(x, y)) > 120;
                if (inside.contains(x, y)) {
                    litInside += lit;
                    differing += image.pixel(x, y) != uncut.pixel(x, y);
                } else {
                    cutOff += lit;
                }
            }
        EXPECT_GT(litInside, 0);
        EXPECT_EQ(differing, 0) << "pixels unlike the uncut rendering";
        EXPECT_EQ(cutOff, 0) << "lit pixels left out of the image";
    }

    // On a plan 13 by 6 m with a room on the left and its twin 6 m (420 pixels) to the
    // right: the pixels where the left room, in columns 60 to 400, differs from its twin.
    static int pixelsUnlikeTheTwin(const QImage& image)
    {
        EXPECT_EQ(image.size(), QSize(13 * 70 + 40, 6 * 70 + 40));
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 60; x < 400; ++x)
                differing += image.pixel(x, y) != image.pixel(x + 420, y);
        return differing;
    }
};

TEST_F(PlanImageTest, APlanOfTenByFiveMetresIs740By390PixelsOnTheBackground)
{
    // Pillars in two corners span the box (0, 0) to (10, 5).
    addPillar({0.25f, 0.25f}, 0.5f);
    addPillar({9.75f, 4.75f}, 0.5f);
    const QImage image = exported();
    ASSERT_EQ(image.size(), QSize(740, 390));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(40, 40, 43)) << "the margin holds the scene background";
    EXPECT_EQ(image.pixelColor(739, 389), QColor(40, 40, 43));
    // The plan at 70 pixels per metre inside the margin: the pillars' middles are light.
    EXPECT_EQ(image.pixelColor(20 + 17, 20 + 17), QColor(241, 241, 241));
    EXPECT_EQ(image.pixelColor(20 + 682, 20 + 332), QColor(241, 241, 241));
    // Between them lies the plain background; the grid starts at the origin.
    EXPECT_EQ(image.pixelColor(20 + 105, 20 + 105), QColor(40, 40, 43));
}

TEST_F(PlanImageTest, OverlaysAndToolPreviewsAreLeftOut)
{
    HomePillar* left = addPillar({0.25f, 0.25f}, 0.5f);
    addPillar({9.75f, 4.75f}, 0.5f);
    // The preview goes into the plan, clear of the grid.
    ASSERT_NO_FATAL_FAILURE(showOverlaysAndPreview(left, {5.5f, 2.5f}));

    const QImage image = exported();
    ASSERT_EQ(image.size(), QSize(740, 390));
    int highlighted = 0, red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            highlighted += near(c, QColor(0, 153, 255)) || near(c, QColor(255, 245, 161));
            red += c.red() > 150 && c.green() < 80;
        }
    EXPECT_EQ(highlighted, 0) << "no selection marker or tip";
    EXPECT_EQ(red, 0) << "no hover outline";
    EXPECT_EQ(image.pixelColor(20 + 385, 20 + 175), QColor(40, 40, 43)) << "no pillar preview";
    // Everything hidden for the image shows again.
    EXPECT_TRUE(IObjectEditor::instance()->selection().front()->marker()->isVisible());
    EXPECT_TRUE(IObjectEditor::instance()->hoverOutline()->isVisible());
    EXPECT_TRUE(s_view->tip()->isVisible());
    hideOverlays();
}

// The same plan gives the same picture and the same drawing whatever was deleted or
// undone before the export, or waits under the cursor as a tool's preview: each row
// leaves such an entity far out of the plan, which is two joined walls and a door.
TEST_F(PlanImageTest, ExportsHoldOnlyWhatThePlanHolds)
{
    const auto exportBoth = [this](const char* name) {
        dialogs->dxfPath = temp.filePath(QString::fromUtf8(name) + QStringLiteral(".dxf"));
        form()._btnExpCAD->click();
        QFile drawing(dialogs->dxfPath);
        EXPECT_TRUE(drawing.open(QIODevice::ReadOnly)) << name;
        return std::make_pair(exported(), drawing.readAll());
    };
    const auto addPlan = [] {
        HomeWall* top = makeTestWall({1, 1}, {5, 1}, HomeWall::Horizontal, 0.2f);
        HomeWall* right = makeTestWall({5, 1}, {5, 4}, HomeWall::Vertical, 0.2f);
        document()->addEntity(top);
        document()->addEntity(right);
        HomeWall::linkTo(top, HomeWall::FinishEnd, right, HomeWall::StartEnd);
        addDoor(top, 0, 0, 1.5f);
    };
    struct Row
    {
        const char* what;
        // Leaves the entity and answers its outline, which must lie out of the plan.
        std::function<OrientedBox2D(PlanImageTest&)> leave;
    };
    const Row rows[] = {
        {"a plain plan", [](PlanImageTest&) { return OrientedBox2D(); }},
        {"a pillar deleted far out",
         [](PlanImageTest&) {
             HomePillar* pillar = addPillar({25, 20}, 0.4f);
             IObjectEditor::instance()->selectEntity(pillar, 0);
             IObjectEditor::instance()->deleteSelection();
             EXPECT_FALSE(pillar->isActive());
             return pillar->outline();
         }},
        {"a label added far out and undone",
         [](PlanImageTest&) {
             HomeText* text = addLabel({20, 15}, 0.0f);
             ICommandManager::find()->push(new CreateEntityCommand(text));
             ICommandManager::find()->undo();
             EXPECT_FALSE(text->isActive());
             return text->outline();
         }},
        {"the pillar tool's preview under the cursor",
         [](PlanImageTest& test) {
             test.form()._btnAddPillar->click();
             auto move = mouseEvent(QEvent::MouseMove, QPointF(590, 390), Qt::NoButton);
             send(s_view->viewport(), move.get());
             HomePillar* preview = test.ribbon()->pillarTool()->preview();
             EXPECT_NE(preview, nullptr);
             return preview ? preview->outline() : OrientedBox2D();
         }},
    };
    QImage plainImage;
    QByteArray plainDrawing;
    BoundingBox2D plainBox;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        document()->clear();
        addPlan();
        const OrientedBox2D left = row.leave(*this);
        const auto [image, drawing] = exportBoth(row.what);
        if (&row == rows) {
            plainImage = image;
            plainDrawing = drawing;
            plainBox = document()->contentsRect();
            ASSERT_FALSE(plainImage.isNull());
            continue;
        }
        EXPECT_FALSE(left.intersects(plainBox)) << "the row leaves nothing out of the plan";
        EXPECT_EQ(image.size(), plainImage.size());
        EXPECT_TRUE(image == plainImage) << "the picture differs";
        EXPECT_TRUE(drawing == plainDrawing) << "the drawing differs";
        viewService()->clearHandlers();
    }
}

TEST_F(PlanImageTest, ASymbolChangedJustBeforeTheExportIsLaidOutFirst)
{
    addPillar({0.25f, 0.25f}, 0.5f);
    addPillar({9.75f, 4.75f}, 0.5f);
    // Missing its symbol, the object is drawn as a red box with a diagonal.
    auto* object = new HomeObject(nullptr);
    object->setPosition({5, 2.5f});
    document()->addEntity(object);
    object->setSymbol(symbolLibrary()->symbols().at(0)->dxfSymbol());

    const QImage image = exported();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y).red() > 150 && image.pixelColor(x, y).green() < 80;
    EXPECT_EQ(red, 0) << "the placeholder box was drawn";
}

// What the plan draws beyond the outlines of its entities (a door's swing out of the
// room, a label's glyphs) is in the image whole, inside the margin: the image holds as
// many lit pixels as a roomier rendering of the same scene does.
TEST_F(PlanImageTest, DoorSwingsAndLabelsPastTheWallsAreExportedWhole)
{
    const auto door = [](HomeWall* wall, int kind, int side) { addDoor(wall, kind, side); };
    const auto label = [](Vec2 at, float rotation) { addLabel(at, rotation); };
    struct Row
    {
        const char* what;
        Vec2 corner; // the room's top-left corner; it is 4 by 3 metres
        std::function<void(const std::vector<HomeWall*>& room)> add;
    };
    // The room's walls: top, right, bottom, left. Open types 0 and 1 open to a wall's -y
    // side: out of the room from the top wall and from the bottom wall, which runs backwards.
    const Row rows[] = {
        {"a door opening out of the top wall", {10, 10}, [&](auto& room) { door(room[0], 0, 0); }},
        {"a door opening into the room", {10, 10}, [&](auto& room) { door(room[0], 0, 2); }},
        {"a double door opening out of the top wall", {10, 10}, [&](auto& room) { door(room[0], 1, 1); }},
        {"a door opening out of the bottom wall", {10, 10}, [&](auto& room) { door(room[2], 0, 0); }},
        {"a door opening above the origin", {0, 0}, [&](auto& room) { door(room[0], 0, 0); }},
        {"a door opening left of the origin", {0, 0}, [&](auto& room) { door(room[3], 0, 0); }},
        {"a label past the right wall", {10, 10}, [&](auto&) { label({14.3f, 11.0f}, 0.0f); }},
        {"a turned label below the room", {10, 10}, [&](auto&) { label({11.0f, 13.3f}, 30.0f); }},
    };
    const auto lit = [](const QImage& image) {
        int count = 0;
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) > 120) {
                    ++count;
                    box |= QRect(x, y, 1, 1);
                }
        return std::make_pair(count, box);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        document()->clear();
        row.add(addRoom(row.corner));

        const QImage image = exported();
        // Room for all there is around the room.
        QImage roomier(16 * 70, 12 * 70, QImage::Format_RGB32);
        {
            QPainter painter(&roomier);
            const QPointF topLeft = (row.corner - Vec2(2, 2)).toScenePoint();
            s_view->scene()->renderPlan(&painter, QRectF(roomier.rect()), QRectF(topLeft, roomier.size()));
        }
        const auto [count, box] = lit(image);
        EXPECT_EQ(count, lit(roomier).first) << "lit pixels";
        EXPECT_GE(box.left(), 20);
        EXPECT_GE(box.top(), 20);
        EXPECT_LT(box.right(), image.width() - 20);
        EXPECT_LT(box.bottom(), image.height() - 20);
        if (&row == rows) {
            const QString artifacts = QStringLiteral(KAVUDOR_TEST_ARTIFACTS_DIR);
            QDir().mkpath(artifacts);
            EXPECT_TRUE(image.save(artifacts + QStringLiteral("/plan-export-outward-door.png")));
        }
    }
}

// A piece of furniture that is the plan's outermost thing keeps every line of its
// drawing in the picture, wherever its edges fall within a pixel and however it is
// turned: a hairline paints the pixel right of and below its line, a line on a pixel's
// edge may fall a hair before it, and a drawing of a single line has no extent across.
// The room alone is the control: walls frame the picture as they did.
TEST_F(PlanImageTest, FurnitureAtThePlansEdgeIsExportedWhole)
{
    const QString lineFile = temp.filePath(QStringLiteral("line.dxf"));
    ASSERT_TRUE(writeTextFile(lineFile, dxfWithEntities(dxfLine("0", "0", "1000", "0"))));
    DxfSymbol line(lineFile);
    // A frame of 1000 by 600 mm whose corners lie 0.6 mm off whole units: its lines are
    // drawn in whole units, 0.6 mm left of and above its box.
    const QString frameFile = temp.filePath(QStringLiteral("frame.dxf"));
    ASSERT_TRUE(writeTextFile(frameFile, dxfWithEntities(dxfLine("0.6", "-600.6", "1000.6", "-600.6")
                                                         + dxfLine("1000.6", "-600.6", "1000.6", "-0.6")
                                                         + dxfLine("1000.6", "-0.6", "0.6", "-0.6")
                                                         + dxfLine("0.6", "-0.6", "0.6", "-600.6"))));
    DxfSymbol frame(frameFile);
    ASSERT_TRUE(line.hasDrawing() && frame.hasDrawing());
    // Its outline of 2100 by 900 mm (147 by 63 px) is drawn in lines on every side.
    DxfSymbol* sofa = nullptr;
    for (SymbolDefine* define : symbolLibrary()->symbols())
        if (define->file() == QStringLiteral("sofa.dxf"))
            sofa = define->dxfSymbol();
    ASSERT_NE(sofa, nullptr);

    // Centred on the point given in scene units.
    const auto place = [](PlanSymbol* symbol, QPointF at, float rotation, Vec2 scale = Vec2(1, 1)) {
        auto* object = new HomeObject(symbol);
        object->setScale(scale);
        object->setPosition(Vec2(float(at.x() / 70), float(at.y() / 70)));
        object->setRotation(rotation);
        document()->addEntity(object);
    };
    struct Row
    {
        std::string what;
        bool room; // 4 by 3 m from (10, 10); its walls draw out to 688 and 992 across, 922 down
        std::function<void()> add;
    };
    std::vector<Row> rows = {
        {"the room alone", true, [] {}},
        {"a level line alone, on whole pixels", false, [&] { place(&line, {700, 700}, 0); }},
        {"an upright line alone, on whole pixels", false, [&] { place(&line, {700, 700}, 90); }},
        {"a level line alone, within a pixel", false, [&] { place(&line, {700.3, 700.6}, 0); }},
        {"a line turned along the room's bottom", true, [&] { place(&line, {840, 924}, 180); }},
        // Five times its size, its box's left and top edges lie 0.1 px past a pixel's
        // edge and its lines 0.21 px before it.
        {"a frame drawn just past its box, alone", false, [&] { place(&frame, {875.1, 805.1}, 0, {5, 5}); }},
        {"a sofa turned 30 degrees at the room's corner", true, [&] { place(sofa, {1050, 945}, 30); }},
        // Its lines on the left and top edges may come out a hair before them.
        {"a sofa alone, edges on whole pixels", false, [&] { place(sofa, {700.5, 700.5}, 0); }},
        {"a sofa turned upside down alone, edges on whole pixels", false, [&] { place(sofa, {700.5, 700.5}, 180); }},
    };
    // The sofa's edges fall on whole pixels, and a quarter, a half and three quarters in.
    for (double offset : {0.0, 0.25, 0.5, 0.75}) {
        const std::string at = ", edges at +" + std::to_string(offset).substr(0, 4) + " px";
        rows.push_back({"a sofa below the room" + at, true, [&, offset] { place(sofa, {840.5 + offset, 960.5 + offset}, 0); }});
        rows.push_back({"a sofa right of the room" + at, true, [&, offset] { place(sofa, {1080.5 + offset, 805.5 + offset}, 0); }});
        rows.push_back({"a sofa turned upright at the room's corner" + at, true,
                        [&, offset] { place(sofa, {1030.5 + offset, 960.5 + offset}, 90); }});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        document()->clear();
        if (row.room)
            addRoom({10, 10});
        row.add();
        const QImage image = exported();
        expectHoldsEverythingPainted(image);
        if (&row == &rows.front()) {
            EXPECT_EQ(image.size(), QSize(344, 274)) << "the walls frame the picture as before";
        }
    }
}

// The box the export frames and Open centres on is the one every item drawn for the plan
// spans, found the long way: every item of the scene in stacking order, each kept when
// it shows and belongs to a plan entity's drawing outside any tool preview. The plan has
// every kind of entity, things drawn past the outlines, a hidden label and a deleted
// door out of the way, overlays and a tool preview.
TEST_F(PlanImageTest, TheBoxSpansWhatEveryItemOfThePlanDraws)
{
    const std::vector<HomeWall*> room = addRoom({2, 2});
    addDoor(room[0], 0, 0, 1.0f);
    addDoor(room[2], 1, 1, 2.0f);
    addDoor(room[3], 0, 0, 1.5f)->setActive(false);
    addLabel({6.3f, 3.0f}, 0.0f);
    addLabel({3.0f, 5.3f}, 30.0f);
    addLabel({2.2f, 5.6f}, 60.0f)->setVisible(false);
    auto* object = new HomeObject(nullptr);
    object->setPosition({4, 3.5f});
    document()->addEntity(object);
    object->setSymbol(symbolLibrary()->symbols().at(0)->dxfSymbol());
    // The pillar's marker and hover outline lie past every outline.
    ASSERT_NO_FATAL_FAILURE(showOverlaysAndPreview(addPillar({1.0f, 4.0f}, 0.4f), {5.0f, 3.0f}));

    QHomeScene2D* scene = s_view->scene();
    scene->layoutPendingItems();
    QRectF drawn;
    for (QGraphicsItem* item : scene->items()) {
        bool kept = item->isVisible();
        QGraphicsItem* top = item;
        for (QGraphicsItem* up = item; up; up = up->parentItem()) {
            top = up;
            if (auto* entityItem = dynamic_cast<QBaseHomeGraphicsItem*>(up))
                kept = kept && !entityItem->entity()->isTransient();
        }
        if (!kept || !dynamic_cast<QBaseHomeGraphicsItem*>(top))
            continue;
        QRectF rect = item->sceneBoundingRect();
        QPen pen(Qt::NoPen);
        if (const auto* shape = dynamic_cast<QAbstractGraphicsShapeItem*>(item))
            pen = shape->pen();
        else if (const auto* line = dynamic_cast<QGraphicsLineItem*>(item))
            pen = line->pen();
        if (pen.style() != Qt::NoPen && pen.isCosmetic())
            rect.adjust(0, 0, 1, 1); // a hairline paints a pixel right of and below its line
        if (const auto* furniture = dynamic_cast<QHomeObjectGraphicsItem*>(item))
            rect |= furniture->drawingRect();
        drawn |= rect;
    }
    const BoundingBox2D outlines = document()->contentsRect();
    BoundingBox2D expected = outlines;
    expected.extend(Vec2(float(drawn.left() / 70), float(drawn.top() / 70)));
    expected.extend(Vec2(float(drawn.right() / 70), float(drawn.bottom() / 70)));
    ASSERT_TRUE(expected.min.x < outlines.min.x || expected.min.y < outlines.min.y || expected.max.x > outlines.max.x
                || expected.max.y > outlines.max.y)
        << "the plan draws past its outlines";

    const BoundingBox2D box = scene->planBox();
    EXPECT_EQ(box.min.x, expected.min.x);
    EXPECT_EQ(box.min.y, expected.min.y);
    EXPECT_EQ(box.max.x, expected.max.x);
    EXPECT_EQ(box.max.y, expected.max.y);
    hideOverlays();
}

TEST_F(PlanImageTest, AnEmptyOrTooLargePlanIsRefusedBeforeAnyFileIsAsked)
{
    struct Row
    {
        const char* plan;
        std::vector<std::pair<Vec2, float>> pillars;
        const char* message;
    };
    const std::vector<Row> table = {
        {"empty", {}, "图纸是空的，没有可以导出的内容"},
        // 240 m give 16,840 pixels.
        {"too wide", {{{0.25f, 0.25f}, 0.5f}, {{240, 1}, 0.5f}}, "图纸太大，导出的图片每边不能超过 16384 像素"},
        {"too tall", {{{0.25f, 0.25f}, 0.5f}, {{1, 240}, 0.5f}}, "图纸太大，导出的图片每边不能超过 16384 像素"},
    };
    for (const Row& row : table) {
        document()->clear();
        for (const auto& [centre, side] : row.pillars)
            addPillar(centre, side);
        dialogs->errors.clear();
        dialogs->asked = 0;
        dialogs->imagePath = temp.filePath(QStringLiteral("refused.png"));
        form()._btnExpImg->click();
        EXPECT_EQ(dialogs->asked, 0) << row.plan;
        EXPECT_EQ(dialogs->errors, QStringList(QString::fromUtf8(row.message))) << row.plan;
        EXPECT_FALSE(QFile::exists(dialogs->imagePath)) << row.plan;
    }
}

TEST(PlanImageExportCheck, SidesUpTo16384PixelsPassAndNonFiniteBoxesAreRefused)
{
    using Result = PlanImageExport::Result;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<BoundingBox2D, Result> table[] = {
        {BoundingBox2D(), Result::EmptyPlan},
        {BoundingBox2D({0, 0}, {10, 5}), Result::Written},
        {BoundingBox2D({0, 0}, {0, 0}), Result::Written},   // one point: the margins only
        {BoundingBox2D({0, 0}, {233, 233}), Result::Written}, // 16,350 pixels
        {BoundingBox2D({0, 0}, {234, 1}), Result::TooLarge},  // 16,420 pixels
        {BoundingBox2D({0, 0}, {1, 234}), Result::TooLarge},
        {BoundingBox2D({0, 0}, {nan, 1}), Result::TooLarge},
        {BoundingBox2D({0, 0}, {1, inf}), Result::TooLarge},
        {BoundingBox2D({1e9f, 0}, {1e9f, 1}), Result::TooLarge}, // no int corner
    };
    for (const auto& [box, result] : table)
        EXPECT_EQ(PlanImageExport::check(box), result) << box.min.x << "," << box.min.y << " " << box.max.x << "," << box.max.y;
    // The image takes in every scene unit the box touches, one pixel each, and the margins.
    const std::pair<BoundingBox2D, QSize> sizes[] = {
        {BoundingBox2D({0, 0}, {10, 5}), QSize(740, 390)},
        {BoundingBox2D({-56.5f / 70, 10.5f / 70}, {100.5f / 70, 20.5f / 70}), QSize(158 + 40, 11 + 40)},
    };
    for (const auto& [box, size] : sizes)
        EXPECT_EQ(PlanImageExport::imageSize(box), size) << box.min.x << "," << box.min.y;
}

TEST_F(PlanImageTest, AFileThatCannotBeWrittenIsReported)
{
    addPillar({0.25f, 0.25f}, 0.5f);
    dialogs->imagePath = temp.filePath(QStringLiteral("missing/plan.png"));
    form()._btnExpImg->click();
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors.front().contains(dialogs->imagePath));
    EXPECT_FALSE(QFile::exists(dialogs->imagePath));
}

// A room of four joined walls whose top wall takes a new thickness from the panel, has it
// undone and redone. Beside it, 6 m to the right, the same room is built anew after each
// step with the thickness the top wall then has: both halves of the image are the same,
// so no corner is left open at the old faces.
TEST_F(PlanImageTest, CornersStayClosedWhenAJoinedWallsThicknessChanges)
{
    const auto buildRoom = [](float left, float topThickness) {
        const Vec2 corners[] = {{left, 1}, {left + 4, 1}, {left + 4, 4}, {left, 4}};
        std::vector<HomeWall*> walls;
        for (int i = 0; i < 4; ++i) {
            const int direction = i % 2 == 0 ? HomeWall::Horizontal : HomeWall::Vertical;
            walls.push_back(makeTestWall(corners[i], corners[(i + 1) % 4], direction, i == 0 ? topThickness : 0.1f));
            document()->addEntity(walls.back());
        }
        for (int i = 0; i < 4; ++i)
            HomeWall::linkTo(walls[i], HomeWall::FinishEnd, walls[(i + 1) % 4], HomeWall::StartEnd);
        return walls;
    };
    struct Step
    {
        const char* name;
        std::function<void(HomeWall*)> apply;
        float thickness;
    };
    const Step steps[] = {
        {"typed",
         [](HomeWall* w) {
             PropertyModifyCommand::record(w, "thickness", [w] { w->setThickness(0.3f); });
         },
         0.3f},
        {"undone", [](HomeWall*) { ICommandManager::find()->undo(); }, 0.1f},
        {"redone", [](HomeWall*) { ICommandManager::find()->redo(); }, 0.3f},
    };
    // Pillars in two corners make the plan 13 by 6 m, drawn at exactly 70 pixels a metre.
    addPillar({0.25f, 0.25f}, 0.5f);
    addPillar({12.75f, 5.75f}, 0.5f);
    HomeWall* top = buildRoom(1, 0.1f).front();
    std::vector<HomeWall*> fresh;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply(top);
        for (HomeWall* wall : fresh)
            wall->destroy();
        fresh = buildRoom(7, step.thickness);
        EXPECT_EQ(pixelsUnlikeTheTwin(exported()), 0) << "pixels where the edited room differs from the one built anew";
    }
}

// A wall of no length draws nothing, and the corners of the walls around it are drawn as
// if it were not there: the room on the left holds one, joined as older saves and
// hand-made files hold them; the same room beside it, 6 m to the right, does not. Both
// halves of the image are the same. A wall 1e-6 m long, too short to draw, is one of no
// length too.
TEST_F(PlanImageTest, AWallOfNoLengthLeavesTheCornersAroundItAsTheyAre)
{
    enum Form { BothWalls, OneWall, OneEnd, Chain, Tee, TeeChain };
    constexpr int start = HomeWall::StartEnd, finish = HomeWall::FinishEnd, body = HomeWall::Body;
    // Walls of unlike thickness, so that a corner taken from the wrong wall shows: the
    // top wall, the right, the bottom, the left, and a stem standing on the top wall.
    const auto buildRoom = [](float left, bool withPoint, Form form, int direction, float length) {
        const Vec2 corners[] = {{left, 1}, {left + 4, 1}, {left + 4, 4}, {left, 4}};
        const float thickness[] = {0.1f, 0.2f, 0.1f, 0.3f};
        std::vector<HomeWall*> walls;
        for (int i = 0; i < 4; ++i) {
            const int runs = i % 2 == 0 ? HomeWall::Horizontal : HomeWall::Vertical;
            walls.push_back(makeTestWall(corners[i], corners[(i + 1) % 4], runs, thickness[i]));
            document()->addEntity(walls.back());
        }
        HomeWall* stem = makeTestWall({left + 2, 1}, {left + 2, 2.5f}, HomeWall::Vertical, 0.2f);
        document()->addEntity(stem);
        HomeWall* point = nullptr;
        if (withPoint) {
            const Vec2 at = form < Tee ? corners[0] : stem->position1();
            const Vec2 run = direction == HomeWall::Horizontal ? Vec2(length, 0)
                : direction == HomeWall::Vertical              ? Vec2(0, length)
                                                               : Vec2(0.6f * length, 0.8f * length);
            point = makeTestWall(at, at + run, direction, 0.4f);
            point->setOffset(0.05f);
            document()->addEntity(point);
        }
        for (int i = 0; i < 4; ++i)
            if (!(withPoint && form == Chain && i == 3))
                HomeWall::linkTo(walls[i], finish, walls[(i + 1) % 4], start);
        if (!(withPoint && form == TeeChain))
            HomeWall::linkTo(stem, start, walls[0], body);
        if (!withPoint)
            return;
        switch (form) {
        case BothWalls:
        case Chain:
            HomeWall::linkTo(point, start, walls[3], finish);
            HomeWall::linkTo(point, finish, walls[0], start);
            break;
        case OneWall:
            HomeWall::linkTo(point, start, walls[0], start);
            HomeWall::linkTo(point, finish, walls[0], start);
            break;
        case OneEnd:
            HomeWall::linkTo(point, finish, walls[0], start);
            break;
        case Tee:
        case TeeChain:
            HomeWall::linkTo(point, start, walls[0], body);
            HomeWall::linkTo(point, finish, stem, start);
            break;
        }
    };
    const std::pair<Form, const char*> forms[] = {
        {BothWalls, "both ends at a corner, one on each wall"},
        {OneWall, "both ends at a corner, on one wall"},
        {OneEnd, "one end at a corner, the other free"},
        {Chain, "in the chain between a corner's walls"},
        {Tee, "both ends at a tee"},
        {TeeChain, "in the chain from the host's body to the stem"},
    };
    const QString folder = QStringLiteral(KAVUDOR_TEST_ARTIFACTS_DIR);
    QDir().mkpath(folder);
    for (const auto& [form, name] : forms) {
        for (const int direction : {HomeWall::Horizontal, HomeWall::Vertical, HomeWall::FreeAngle}) {
            for (const float length : {0.0f, 1e-6f}) {
                SCOPED_TRACE(std::string(name) + ", direction " + std::to_string(direction) + ", "
                             + std::to_string(length) + " m long");
                document()->clear();
                // Pillars in two corners make the plan 13 by 6 m, drawn at exactly 70 pixels a metre.
                addPillar({0.25f, 0.25f}, 0.5f);
                addPillar({12.75f, 5.75f}, 0.5f);
                buildRoom(1, true, form, direction, length);
                buildRoom(7, false, form, direction, length);
                const QImage image = exported();
                EXPECT_TRUE(image.save(folder + QStringLiteral("/no-length-%1-%2-%3.png")
                                                    .arg(int(form))
                                                    .arg(direction)
                                                    .arg(length > 0 ? 1 : 0)));
                EXPECT_EQ(pixelsUnlikeTheTwin(image), 0)
                    << "pixels where the room with the wall of no length differs from the one without";
            }
        }
    }
}

TEST_F(QWallOpWidgetTest, CadExportWritesTheFileAndReportsAFailure)
{
    addPillar({0.25f, 0.25f}, 0.5f);
    dialogs->dxfPath = temp.filePath(QStringLiteral("plan.dxf"));
    form()._btnExpCAD->click();
    EXPECT_TRUE(dialogs->errors.isEmpty());
    EXPECT_TRUE(QFile::exists(dialogs->dxfPath));

    dialogs->dxfPath = temp.filePath(QStringLiteral("missing/plan.dxf"));
    {
        ExpectedQtMessages expected;
        form()._btnExpCAD->click();
    }
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors.front().contains(dialogs->dxfPath));

    // A cancelled dialog writes and reports nothing.
    dialogs->dxfPath.clear();
    form()._btnExpCAD->click();
    EXPECT_EQ(dialogs->errors.size(), 1);
}

} // namespace
