#include "RunningProgram.h"

#include "app/QWallOpWidget.h"
#include "app/RecentFile.h"
#include "model/AppFiles.h"
#include "model/HomeDocument.h"
#include "model/HomeDoor.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "support/ModalAnswer.h"
#include "support/PipeUnblocker.h"
#include "support/QtMessageGuard.h"
#include "support/ViewTestSupport.h"
#include "support/TestWalls.h"
#include "symbols/ISymbolManager.h"
#include "symbols/SymbolDefine.h"
#include "view/ChildViewEventHandler.h"
#include "view/CreateObjectViewHandler.h"
#include "view/Home2DView.h"
#include "view/SelectAndModifyHandler.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"
#include "view/QHomeObjectGraphicsItem.h"
#include "view/ResizeObjectHandler.h"
#include "view/SelectionRecord.h"
#include "view/QHomeScene2D.h"
#include "view/QSymbolBrowser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <functional>

namespace {

using KavudorDocumentTest = RunningProgram;

// What the plan holds, one class name per entity, in order.
QStringList planContent()
{
    QStringList names;
    for (const HomeEntityBase* entity : HomeDocument::current()->entities())
        names << QLatin1String(entity->className());
    return names;
}

TEST(DxfPathBesideTest, AHomSuffixIsReplacedAndAnyOtherNameKept)
{
    const std::pair<const char*, const char*> rows[] = {
        {"/plans/a.hom", "/plans/a.dxf"},
        {"/plans/a.HOM", "/plans/a.dxf"},
        {"/plans/a.Hom", "/plans/a.dxf"},
        {"/plans/ab", "/plans/ab.dxf"},
        // Never the document itself.
        {"/plans/plan.dxf", "/plans/plan.dxf.dxf"},
        {"/plans/a.hom.bak", "/plans/a.hom.bak.dxf"},
        {"/plans.hom/a", "/plans.hom/a.dxf"},
    };
    for (const auto& [document, drawing] : rows)
        EXPECT_EQ(Kavudor::dxfPathBeside(QString::fromUtf8(document)), QString::fromUtf8(drawing)) << document;
}

struct MaybeSaveRow
{
    const char* what;
    bool modified;
    QMessageBox::StandardButton answer;
    const char* saveAsName; // empty: Save As is cancelled
    bool proceeds;
};

// New asks before unsaved work is lost, and goes on only when the work is saved or
// the user lets it go.
TEST_F(KavudorDocumentTest, NewAsksBeforeUnsavedWorkIsLost)
{
    const MaybeSaveRow rows[] = {
        {"not modified", false, QMessageBox::Cancel, "", true},
        {"Cancel", true, QMessageBox::Cancel, "", false},
        {"Discard", true, QMessageBox::Discard, "", true},
        {"Save, Save As cancelled", true, QMessageBox::Save, "", false},
        {"Save, Save As done", true, QMessageBox::Save, "kept.hom", true},
    };
    for (const MaybeSaveRow& row : rows) {
        dialogs->saveAnswer = QMessageBox::Discard;
        window()->onNewFile();
        addSamplePlan();
        if (row.modified)
            pushPillar();
        const QStringList before = planContent();
        dialogs->saveQuestions = 0;
        dialogs->saveAnswer = row.answer;
        dialogs->saveAsPath = *row.saveAsName ? path(row.saveAsName) : QString();

        window()->onNewFile();
        EXPECT_EQ(dialogs->saveQuestions, row.modified ? 1 : 0) << row.what;
        if (row.proceeds) {
            EXPECT_TRUE(planContent().isEmpty()) << row.what;
            EXPECT_EQ(titleText(), QStringLiteral("unsaved")) << row.what;
        } else {
            EXPECT_EQ(planContent(), before) << row.what;
            EXPECT_EQ(titleText(), QStringLiteral("unsaved **")) << row.what;
        }
    }
    EXPECT_TRUE(QFileInfo::exists(path("kept.hom")));
    EXPECT_TRUE(QFileInfo::exists(path("kept.dxf")));
}

TEST_F(KavudorDocumentTest, ACancelledSaveAsFromTheQuestionCancelsTheOpenToo)
{
    addSamplePlan();
    dialogs->saveAsPath = path("other.hom");
    window()->onSaveAs();
    dialogs->saveAnswer = QMessageBox::Discard;
    window()->onNewFile();
    const QStringList recent = recentMenuEntries();

    pushPillar();
    dialogs->saveAnswer = QMessageBox::Save;
    dialogs->saveAsPath.clear();
    window()->doOpen(path("other.hom"));
    EXPECT_EQ(planContent(), QStringList({"HomePillar"}));
    EXPECT_EQ(titleText(), QStringLiteral("unsaved **"));
    EXPECT_EQ(recentMenuEntries(), recent);
}

// The real save question: Escape cancels, Enter saves.
TEST_F(KavudorDocumentTest, TheSaveQuestionCancelsOnEscapeAndSavesByDefault)
{
    KavudorDialogs real;
    const std::pair<int, QMessageBox::StandardButton> rows[] = {
        {Qt::Key_Escape, QMessageBox::Cancel},
        {Qt::Key_Return, QMessageBox::Save},
    };
    for (const auto& [key, expected] : rows) {
        QString text;
        answerNextDialog<QMessageBox>([&text, key = key](QMessageBox* box) {
            text = box->text() + QLatin1Char('|') + box->informativeText();
            QTest::keyClick(box, Qt::Key(key));
        });
        EXPECT_EQ(real.askSaveDocument(), expected) << key;
        EXPECT_EQ(text, QStringLiteral("您的设计文档已经修改，而且未保存|是否需要保存设计文档"));
    }
}

// Through the real Save As dialog, started in the folder documents were last saved in:
// a name typed without suffix gets ".hom", and the drawing beside the document never
// replaces it. The document reopens from the recent documents.
TEST_F(KavudorDocumentTest, SaveAsWritesTheDocumentAndItsDrawingAndReopensFromTheRecentList)
{
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"plan", "plan.hom", "plan.dxf"},
        {"Upper.HOM", "Upper.HOM", "Upper.dxf"},
        {"named.dxf", "named.dxf", "named.dxf.dxf"},
    };
    window()->setDialogs(std::make_unique<KavudorDialogs>());
    ASSERT_TRUE(writeFile(folder.path().toUtf8(), path("appState/homedocselect.fdd")));
    for (const auto& [typed, documentName, drawingName] : rows) {
        window()->onNewFile();
        addSamplePlan();
        pushPillar();
        const QStringList saved = planContent();

        answerNextDialog<QFileDialog>([typed = typed](QFileDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromUtf8(typed));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        window()->onSaveAs();
        const QString document = path(QString::fromUtf8(documentName));
        EXPECT_EQ(titleText(), document) << typed;
        EXPECT_TRUE(readFile(path(QString::fromUtf8(drawingName))).endsWith("EOF\n")) << typed;
        ASSERT_EQ(recentMenuEntries().value(0), document) << typed;

        window()->onNewFile();
        ASSERT_TRUE(planContent().isEmpty());
        window()->applicationMenu()->actions().at(4)->trigger();
        EXPECT_EQ(planContent(), saved) << typed << ": the document is whole";
        EXPECT_EQ(titleText(), document) << typed;
        EXPECT_EQ(IViewService2D::instance()->handler(1), ribbon()->selectionTool()) << typed;
    }
}

// The document stays unsaved, under its former name, with no drawing written.
TEST_F(KavudorDocumentTest, ASaveThatCannotBeWrittenIsToldAndKeepsTheModifiedMark)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.hom")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.hom")).constData(), 0644), 0);
    const char* targets[] = {"missing/plan.hom", "folder.hom", "pipe.hom"};
    for (const char* target : targets) {
        addSamplePlan();
        pushPillar();
        dialogs->errors.clear();
        dialogs->saveAsPath = path(QString::fromUtf8(target));
        {
            ExpectedQtMessages expected;
            window()->onSaveAs();
        }
        ASSERT_EQ(dialogs->errors.size(), 1) << target;
        EXPECT_TRUE(dialogs->errors.front().contains(dialogs->saveAsPath)) << target;
        EXPECT_EQ(titleText(), QStringLiteral("unsaved **")) << target;
        EXPECT_FALSE(QFileInfo::exists(Kavudor::dxfPathBeside(dialogs->saveAsPath))) << target;
        EXPECT_EQ(recentMenuEntries(), QStringList({"(Empty)"})) << target;
    }
    EXPECT_TRUE(QFileInfo(path("folder.hom")).isDir());
    EXPECT_FALSE(QFileInfo(path("pipe.hom")).isFile());
}

TEST_F(KavudorDocumentTest, ADrawingThatCannotBeWrittenIsToldAndTheDocumentIsSaved)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("plan.dxf")));
    pushPillar();
    dialogs->saveAsPath = path("plan.hom");
    {
        ExpectedQtMessages expected;
        window()->onSaveAs();
    }
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_EQ(dialogs->errors.front(), QStringLiteral("导出 ") + path("plan.dxf")
                                           + QStringLiteral(" 文件失败，有可能文件被 AutoCAD 或是别的程序打开，该错误不影响设计文档的保存"));
    EXPECT_EQ(titleText(), path("plan.hom"));
    EXPECT_TRUE(QFileInfo(path("plan.hom")).isFile());
}

// A file that cannot be read or is no plan leaves the empty plan of New, under no name,
// and stays out of the recent documents. A named pipe, a device or a file far too large
// is refused without being read: the program neither waits on it nor fills its memory.
TEST_F(KavudorDocumentTest, OpeningAFileThatIsNoPlanIsToldAndLeavesAnEmptyUnsavedPlan)
{
    ASSERT_TRUE(writeFile("these bytes are no plan", path("garbage.hom")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.hom")));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.hom")).constData(), 0600), 0);
    QFile large(path("large.hom"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(maxReadFileSize + 1)) << "a sparse file";
    large.close();
    ASSERT_TRUE(QFile::link(path("pipe.hom"), path("link to pipe.hom")));
    ASSERT_TRUE(QFile::link(path("folder.hom"), path("link to folder.hom")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path("device.hom")));
    // Should Open wait on the pipe after all, this ends the wait and the test says so.
    PipeUnblocker unblocker(path("pipe.hom"));
    const char* files[] = {"garbage.hom", "missing.hom", "folder.hom", "link to folder.hom",
                           "pipe.hom",    "link to pipe.hom", "device.hom", "large.hom"};
    for (const char* file : files) {
        addSamplePlan();
        dialogs->saveAsPath = path("before.hom");
        window()->onSaveAs();
        dialogs->errors.clear();
        RecentFile::instance().files.clear();
        RecentFile::instance().fillMenu(window()->applicationMenu());
        dialogs->openPath = path(QString::fromUtf8(file));
        {
            ExpectedQtMessages expected;
            window()->onOpen();
        }
        ASSERT_EQ(dialogs->errors.size(), 1) << file;
        EXPECT_TRUE(dialogs->errors.front().contains(dialogs->openPath)) << file;
        EXPECT_TRUE(planContent().isEmpty()) << file;
        EXPECT_EQ(titleText(), QStringLiteral("unsaved")) << file;
        EXPECT_TRUE(window()->currentFileName().isEmpty()) << file;
        EXPECT_EQ(recentMenuEntries(), QStringList({"(Empty)"})) << file;
    }
    EXPECT_FALSE(unblocker.fired()) << "Open waited on the pipe";
}

// Picks the first imported symbol as a person does: a click on its icon in the dock.
void pickFirstImportedSymbol(QSymbolBrowser* dock)
{
    dock->ui.toolBox->setCurrentIndex(1);
    QCoreApplication::sendPostedEvents();
    QListWidget* list = dock->ui._lstEmbedIcons;
    ASSERT_GT(list->count(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
}

bool sceneShowsFurniture(Home2DView* view)
{
    const QList<QGraphicsItem*> items = view->scene()->items();
    return std::any_of(items.begin(), items.end(),
                       [](QGraphicsItem* item) { return dynamic_cast<QHomeObjectGraphicsItem*>(item); });
}

// Losing an imported pick, to New, to an Open that fails or succeeds, or to its removal,
// arms nothing in its place: at most the select tool, no furniture preview in the plan,
// and no icon of the dock shown picked.
TEST_F(KavudorDocumentTest, LosingAnImportedPickArmsNothingAndLeavesNoPreview)
{
    dialogs->saveAsPath = path("saved.hom");
    window()->onSaveAs();
    struct Route
    {
        const char* what;
        std::function<void()> take;
        bool selecting; // the select tool armed after it, else none
    };
    const Route routes[] = {
        {"New", [] { window()->onNewFile(); }, false},
        {"an Open that fails",
         [this] {
             dialogs->openPath = path("missing.hom");
             ExpectedQtMessages cannotRead;
             window()->onOpen();
         },
         false},
        {"an Open that succeeds",
         [this] {
             dialogs->openPath = path("saved.hom");
             window()->onOpen();
         },
         true},
        {"the picked symbol removed", [] { symbolDock()->ui._btnRemoveDxf->click(); }, true},
    };
    QSymbolBrowser::setFileChooser([](QWidget*) { return QStringLiteral(KAVUDOR_SOURCE_DIR "/data/innersymbol/desk.dxf"); });
    ISymbolManager* library = findService<ISymbolManager>("ISymbolManager");
    IViewService2D* tools = IViewService2D::instance();
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        dialogs->saveAnswer = QMessageBox::Discard;
        window()->onNewFile();
        // Two, so that the picked one has a neighbour.
        symbolDock()->ui._btnImportDxf->click();
        symbolDock()->ui._btnImportDxf->click();
        pickFirstImportedSymbol(symbolDock());
        ASSERT_EQ(tools->handler(1), ribbon()->objectTool()) << "the pick armed the furniture tool";
        ASSERT_TRUE(sceneShowsFurniture(view())) << "its preview follows the cursor";

        route.take();
        EXPECT_EQ(library->currentSymbol(), nullptr);
        EXPECT_EQ(tools->handler(1), route.selecting ? ribbon()->selectionTool() : nullptr);
        EXPECT_EQ(tools->handler(2), nullptr);
        EXPECT_EQ(tools->handler(3), nullptr);
        EXPECT_FALSE(ribbon()->form()._btnAddObj->isChecked());
        EXPECT_EQ(ribbon()->objectTool()->preview(), nullptr);
        EXPECT_FALSE(sceneShowsFurniture(view()));
        EXPECT_TRUE(symbolDock()->ui._lstEmbedIcons->selectedItems().isEmpty()) << "no neighbour looks picked";
        EXPECT_TRUE(symbolDock()->ui._lstSysIcons->selectedItems().isEmpty());
    }
    QSymbolBrowser::setFileChooser(nullptr);
}

// The plan edited with built mouse events on the view.
class FoundObjectTest : public RunningProgram
{
protected:
    static std::vector<HomeEntityBase*> placedFurniture()
    {
        std::vector<HomeEntityBase*> objects;
        document()->collectEntitiesVector(objects, TypeHomeObject);
        return objects;
    }
    static void mouse(QEvent::Type type, QPointF pixel, Qt::MouseButton button)
    {
        auto event = mouseEvent(type, pixel, button);
        send(view()->viewport(), event.get());
    }
    static void drag(QPointF from, QPointF to)
    {
        mouse(QEvent::MouseMove, from, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton);
    }
    static QPointF pixelOf(QPointF scenePoint)
    {
        const Vec2 pixel = view()->mapFromScene(Vec2(scenePoint));
        return QPointF(pixel.x, pixel.y);
    }
};

// The symbol picked in the dock armed the furniture tool; finding a placed user of it
// arms the select tool before selecting, so the next press in the plan edits the found
// object instead of placing another copy.
TEST_F(FoundObjectTest, TheNextPressEditsTheFoundObjectInsteadOfPlacingACopy)
{
    struct Gesture
    {
        const char* what;
        // From where to where the press drags, once the object is found and selected.
        std::function<std::pair<QPointF, QPointF>(HomeObject*)> path;
        std::function<bool(HomeObject*, Vec2 position, Vec2 scale)> edited;
    };
    const Gesture gestures[] = {
        {"a corner handle dragged outward",
         [](HomeObject* object) {
             QGraphicsRectItem* corner = ribbon()->selectionTool()->resizeTool()->handle(1);
             const QPointF from = pixelOf(corner->mapToScene(corner->boundingRect().center()));
             const QPointF outward = from - pixelOf(object->position().toScenePoint());
             return std::make_pair(from, from + outward * 0.5);
         },
         [](HomeObject* object, Vec2, Vec2 scale) { return object->scale().x > scale.x && object->scale().y > scale.y; }},
        {"the body dragged",
         [](HomeObject* object) {
             const QPointF from = pixelOf(object->position().toScenePoint());
             return std::make_pair(from, from + QPointF(40, 30));
         },
         [](HomeObject* object, Vec2 position, Vec2 scale) {
             return object->scale() == scale && object->position().x > position.x + 0.2f;
         }},
    };
    QSymbolBrowser::setFileChooser([](QWidget*) { return QStringLiteral(KAVUDOR_SOURCE_DIR "/data/innersymbol/desk.dxf"); });
    IViewService2D* tools = IViewService2D::instance();
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        dialogs->saveAnswer = QMessageBox::Discard;
        window()->onNewFile();
        symbolDock()->ui._btnImportDxf->click();
        // Placed earlier, as a file would bring it.
        auto* object = new HomeObject(findService<ISymbolManager>("ISymbolManager")->symbols().back()->dxfSymbol());
        object->setPosition(Vec2(20.0f, 15.0f));
        document()->addEntity(object);
        // Selecting, as after Open, until the pick.
        ribbon()->clickSelectTool();
        pickFirstImportedSymbol(symbolDock());
        ASSERT_EQ(tools->handler(1), ribbon()->objectTool()) << "the pick armed the furniture tool";

        symbolDock()->ui._btnFindRef->click();
        const std::vector<SelectionRecord*>& selection = IObjectEditor::instance()->selection();
        ASSERT_EQ(selection.size(), 1u);
        EXPECT_EQ(selection.front()->entity(), object);
        EXPECT_EQ(tools->handler(1), ribbon()->selectionTool());
        EXPECT_TRUE(ribbon()->form()._btnSelObj->isChecked());
        EXPECT_FALSE(ribbon()->form()._btnAddObj->isChecked());
        EXPECT_EQ(ribbon()->objectTool()->preview(), nullptr) << "no copy follows the cursor";
        const QGraphicsRectItem* handle = ribbon()->selectionTool()->resizeTool()->handle(1);
        ASSERT_TRUE(handle && handle->isVisible()) << "the found object shows its handles";
        if (&gesture == &gestures[0]) {
            const QString artifacts = QStringLiteral(KAVUDOR_TEST_ARTIFACTS_DIR);
            QDir().mkpath(artifacts);
            EXPECT_TRUE(window()->grab().save(artifacts + QStringLiteral("/found-object-selected.png")));
        }

        const Vec2 position = object->position();
        const Vec2 scale = object->scale();
        const auto [from, to] = gesture.path(object);
        drag(from, to);
        EXPECT_EQ(placedFurniture(), std::vector<HomeEntityBase*>{object}) << "no copy placed";
        EXPECT_TRUE(gesture.edited(object, position, scale))
            << "at " << object->position().x << "," << object->position().y << " scale " << object->scale().x
            << "," << object->scale().y;
        EXPECT_TRUE(ribbon()->form()._btnSelObj->isChecked());
    }
    QSymbolBrowser::setFileChooser(nullptr);
}

// Wherever the view was scrolled to, and at whatever zoom, the plan opened lies in the
// middle of the view at that zoom: all that it draws, a door's swing past its wall too.
TEST_F(KavudorDocumentTest, AnOpenedPlanIsCentredInTheViewAtTheZoomThereWas)
{
    // Well inside the grid, so that the view can scroll its middle there at any zoom.
    HomeWall* wall = makeTestWall(Vec2(20.0f, 15.0f), Vec2(26.0f, 15.0f), 0, 0.2f);
    document()->addEntity(wall);
    auto* door = new HomeDoor();
    wall->addAttachment(door);
    door->setPosition(1.0f);
    auto* pillar = new HomePillar();
    pillar->setSize(Vec2(0.4f, 0.4f));
    pillar->setPosition(Vec2(24.0f, 19.0f));
    document()->addEntity(pillar);
    // From the wall's ends across, and from the top of the door's 0.8 m swing down to the
    // pillar's lower side.
    const QPointF planCentre = (Vec2(20.0f + 26.0f, (15.0f - 0.8f) + 19.2f) * 0.5f).toScenePoint();
    ASSERT_TRUE(document()->saveToFile(path("far.hom")));

    const int zoomBefore = qRound(view()->zoom() * 100.0f);
    const std::pair<int, QPointF> rows[] = {
        {100, {0.0, 0.0}},
        {600, {3400.0, 3400.0}},
        {25, {3500.0, 0.0}},
    };
    for (const auto& [percent, lookingAt] : rows) {
        window()->onNewFile();
        view()->setZoomPercent(percent);
        view()->centerOn(lookingAt);
        window()->doOpen(path("far.hom"));
        ASSERT_EQ(window()->currentFileName(), path("far.hom"));
        EXPECT_FLOAT_EQ(view()->zoom(), percent * 0.01f) << "the zoom stays";
        const QPointF shown = view()->QGraphicsView::mapToScene(view()->viewport()->rect().center());
        // Scrolling goes by whole pixels, and the viewport's middle pixel is half a pixel
        // off; the lines at the drawing's edges add a unit.
        const qreal pixels = 2.0 * 100.0 / percent + 1.0;
        EXPECT_NEAR(shown.x(), planCentre.x(), pixels) << percent << "%";
        EXPECT_NEAR(shown.y(), planCentre.y(), pixels) << percent << "%";
    }
    view()->setZoomPercent(zoomBefore);
}

} // namespace
