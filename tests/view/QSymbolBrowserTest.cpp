/*
 * Drives the symbol browser panel through its real widgets: a system page listing the built-in
 * library, a custom page of imported DXF symbols, and import, remove and find-references buttons.
 * The fixture swaps the file dialog and the removal refusal message for hooks that return
 * chosenFile and record refusals. It also counts the command manager's change announcements, which
 * the tests read as the document being marked modified. Tests click buttons and list items, then
 * check the library, the current symbol, the editor's selection and the view's centre. Embedded
 * symbols are cleared on both sides of every test, so imports never carry over from one test to
 * the next.
 */
#include "view/PlacementFixture.h"

#include "model/AppFiles.h"
#include "model/AppLog.h"
#include "model/HomeObject.h"
#include "model/ICommandManager.h"
#include "support/ModalAnswer.h"
#include "support/QtMessageGuard.h"
#include "symbols/DxfSymbol.h"
#include "symbols/ISymbolManager.h"
#include "symbols/SymbolDefine.h"
#include "symbols/SymbolTestFiles.h"
#include "view/IObjectEditor.h"
#include "view/QSymbolBrowser.h"
#include "view/SelectionRecord.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// True as soon as any pixel's grey level exceeds 150, which is how light symbol strokes are told
// from the dark margin; an empty image gives false.
bool hasLightPixels(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 150)
                return true;
    return false;
}

IObjectEditor* editor()
{
    return IObjectEditor::instance();
}

// A shown panel over the built-in library, with the import dialog and the removal
// message answered by the test, and a count of modification announcements.
class QSymbolBrowserTest : public PlacementFixture
{
protected:
    void SetUp() override
    {
        PlacementFixture::SetUp();
        // Cleared before the panel is built, so its custom page starts empty.
        symbols()->removeEmbeddedSymbols();
        // Import asks this hook instead of opening a dialog; an empty chosenFile is taken as a
        // cancel.
        QSymbolBrowser::setFileChooser([this](QWidget*) { return chosenFile; });
        // Each refusal is stored as title|text, so a single string comparison checks both parts.
        QSymbolBrowser::setRemovalRefusal([this](const QString& title, const QString& text) {
            refusals.push_back(title + u'|' + text);
        });
        browser = std::make_unique<QSymbolBrowser>();
        browser->resize(328, 463);
        browser->show();
        // The panel must be exposed before clickItem can read item rectangles and send real mouse
        // clicks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(browser.get()));
        // Connected after the panel is built, so only changes made by the test itself are counted.
        modificationsWatch.connectFunction(commands()->changed, [this] { ++modifications; });
    }

    void TearDown() override
    {
        modificationsWatch.disconnect();
        // The selection is cleared while the document and its entities still exist, before the
        // base teardown runs.
        editor()->selectEntity(nullptr, 0);
        browser.reset();
        // The default hooks are restored, so nothing set here stays in effect for later tests.
        QSymbolBrowser::setFileChooser(nullptr);
        QSymbolBrowser::setRemovalRefusal(nullptr);
        PlacementFixture::TearDown();
        // Cleared again after the base teardown, so the next test starts with the built-in library
        // only.
        symbols()->removeEmbeddedSymbols();
    }

    QListWidget* systemList() const { return browser->ui._lstSysIcons; }
    QListWidget* customList() const { return browser->ui._lstEmbedIcons; }

    // Imports a fixture through the import button and answers the dialog with it.
    SymbolDefine* importFixture(const char* name)
    {
        chosenFile = fixturePath(name);
        browser->ui._btnImportDxf->click();
        // Relies on the import appending its icon at the end of the custom list; after a cancel or
        // a refusal this returns the previous last entry instead.
        return QSymbolBrowser::itemEntry(customList()->item(customList()->count() - 1));
    }

    // A real click on the item, as the user makes it, on the page that shows it.
    void clickItem(QListWidget* list, int row)
    {
        // Page 0 holds the system list and page 1 the custom list; the list must be on the current
        // page to be laid out and hit by a click.
        browser->ui.toolBox->setCurrentIndex(list == systemList() ? 0 : 1);
        // Delivers the events posted by the page switch, so the list has its geometry before the
        // item rectangle is read.
        QCoreApplication::sendPostedEvents();
        // Scrolled first, because the centre of an item outside the viewport is a point the click
        // cannot reach.
        list->scrollToItem(list->item(row));
        const QPoint centre = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }

    void selectCustom(int row) { clickItem(customList(), row); }

    // An object using the symbol in the current document; it is what removal refuses on and what
    // find-references walks.
    static HomeObject* place(DxfSymbol* symbol, Vec2 position)
    {
        auto* object = new HomeObject(symbol);
        object->setPosition(position);
        document()->addEntity(object);
        return object;
    }

    HomeEntityBase* selectedAlone() const
    {
        const auto& selection = editor()->selection();
        // Null unless exactly one entity is selected.
        return selection.size() == 1 ? selection.front()->entity() : nullptr;
    }

    // The scene point under the viewport's centre, used to check where find-references scrolled
    // the view.
    QPointF viewCentre() const { return view->QGraphicsView::mapToScene(view->viewport()->rect().center()); }

    std::unique_ptr<QSymbolBrowser> browser;
    QString chosenFile;
    QStringList refusals;
    int modifications = 0;
    SignalSafer<void()> modificationsWatch;
};

// Checks the form as built: two pages in order, both lists as 96-pixel icon grids without drag and
// drop, and three 26-pixel tool buttons with their tips and compiled-in icons.
TEST_F(QSymbolBrowserTest, TheFormHasBothPagesAndTheThreeButtons)
{
    const Ui_QSymbolBrowser& ui = browser->ui;
    ASSERT_EQ(ui.toolBox->count(), 2);
    EXPECT_EQ(ui.toolBox->itemText(0), QStringLiteral(u"系统图元库"));
    EXPECT_EQ(ui.toolBox->itemText(1), QStringLiteral(u"自定义图元库"));
    EXPECT_EQ(ui.toolBox->currentIndex(), 0);
    EXPECT_EQ(ui.toolBox->layout()->spacing(), 0);
    for (QListWidget* list : {systemList(), customList()}) {
        EXPECT_EQ(list->iconSize(), QSize(96, 96)) << list->objectName().toStdString();
        EXPECT_EQ(list->viewMode(), QListView::IconMode);
        EXPECT_EQ(list->dragDropMode(), QAbstractItemView::NoDragDrop);
        EXPECT_FALSE(list->dragEnabled()) << "icons are not moved about";
    }

    struct Button { QToolButton* button; const char* tip; };
    const Button buttons[] = {
        {ui._btnImportDxf, "导入Dxf文件，添加自定义图元"},
        {ui._btnRemoveDxf, "移除自定义图元，图元不能在文档中被使用"},
        {ui._btnFindRef, "查找文档中引用图元的对象"},
    };
    for (const Button& row : buttons) {
        SCOPED_TRACE(row.button->objectName().toStdString());
        EXPECT_EQ(row.button->toolTip(), QString::fromUtf8(row.tip));
        EXPECT_EQ(row.button->size(), QSize(26, 26));
        EXPECT_EQ(row.button->iconSize(), QSize(24, 24));
        EXPECT_FALSE(row.button->icon().pixmap(24, 24).isNull()) << "the icon is compiled in";
    }
}

TEST_F(QSymbolBrowserTest, TheSystemPageShowsEveryLibrarySymbolWithItsTitleAndIcon)
{
    const std::vector<SymbolDefine*>& entries = symbols()->symbols();
    ASSERT_EQ(systemList()->count(), int(entries.size()));
    ASSERT_GT(systemList()->count(), 0);
    for (int row = 0; row < systemList()->count(); ++row) {
        QListWidgetItem* item = systemList()->item(row);
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_EQ(item->text(), entries[std::size_t(row)]->title());
        // Compared as quintptr, so the entry's full pointer must survive the round trip through
        // the item's data.
        EXPECT_EQ(item->data(Qt::UserRole).value<quintptr>(), quintptr(entries[std::size_t(row)]))
            << "the whole address is kept";
        EXPECT_EQ(QSymbolBrowser::itemEntry(item), entries[std::size_t(row)]);
        const QImage icon = item->icon().pixmap(96, 96).toImage();
        EXPECT_EQ(icon.size(), QSize(96, 96));
        // The icon's corner is the dark margin, while hasLightPixels finds the strokes of the
        // symbol.
        EXPECT_EQ(icon.pixelColor(0, 0), QColor(48, 48, 48)) << "the corner is the margin";
        EXPECT_TRUE(hasLightPixels(icon)) << "the symbol is drawn in light grey";
    }
    // On start, the first system icon is already selected.
    EXPECT_TRUE(systemList()->item(0)->isSelected());
}

TEST_F(QSymbolBrowserTest, AClickMakesTheSymbolCurrentEveryTime)
{
    std::vector<DxfSymbol*> told;
    SignalSafer<void(DxfSymbol*)> watch;
    watch.connectFunction(symbols()->currentSymbolChanged, [&told](DxfSymbol* symbol) { told.push_back(symbol); });
    clickItem(systemList(), 2);
    clickItem(systemList(), 2);
    DxfSymbol* third = symbols()->symbols()[2]->dxfSymbol();
    EXPECT_EQ(symbols()->currentSymbol(), third);
    // Two clicks on one icon give two currentSymbolChanged emissions, so the panel announces even
    // when the symbol stays the same.
    EXPECT_EQ(told, (std::vector<DxfSymbol*>{third, third})) << "a click on the current icon tells again";

    SymbolDefine* imported = importFixture("every_kind.dxf");
    selectCustom(0);
    // The custom page behaves like the system page: a click makes the imported symbol current.
    EXPECT_EQ(symbols()->currentSymbol(), imported->dxfSymbol());
}

TEST_F(QSymbolBrowserTest, AnImportedFileBecomesACustomIconButNotTheCurrentSymbol)
{
    DxfSymbol* before = symbols()->currentSymbol();
    SymbolDefine* entry = importFixture("every_kind.dxf");
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(customList()->count(), 1);
    EXPECT_TRUE(entry->isEmbed());
    EXPECT_EQ(customList()->item(0)->text(), QStringLiteral("every_kind"));
    EXPECT_TRUE(hasLightPixels(customList()->item(0)->icon().pixmap(96, 96).toImage()));
    EXPECT_EQ(symbols()->currentSymbol(), before);
    // The icon takes the file's base name and the import counts as exactly one change, while the
    // current symbol stays put.
    EXPECT_EQ(modifications, 1) << "the imported symbol travels in the next save";

    // An empty answer from the file hook is a cancel: no icon and no further announcement.
    chosenFile.clear(); // the user cancels
    browser->ui._btnImportDxf->click();
    EXPECT_EQ(customList()->count(), 1);
    EXPECT_EQ(modifications, 1);
}

// A file that gives no drawing is refused in a message naming it and the reason; nothing
// is added or marked, and the reader's failure reaches the log.
TEST_F(QSymbolBrowserTest, AFileThatGivesNoDrawingIsRefusedByNameAndReason)
{
    // A temporary program folder with an appState subfolder receives the application log, so the
    // test can read what the import logged.
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkdir("appState"));
    const QString notes = program.filePath("notes.dxf");
    const QString empty = program.filePath("empty.dxf");
    ASSERT_TRUE(writeTextFile(notes, "these are no DXF groups\n"));
    ASSERT_TRUE(writeTextFile(empty, ""));
    const QString points = program.filePath("points.dxf");
    // Both lines start and end at one point, so they have no length and the file yields nothing to
    // draw.
    ASSERT_TRUE(writeTextFile(points, dxfWithEntities(dxfLine("0", "0", "0", "0") + dxfLine("5", "5", "5", "5"))));
    const char* unreadable = "文件无法读取，或者不是 DXF 图纸";
    struct Row
    {
        const char* what;
        QString file;
        const char* reason; // null: imported
    };
    const Row rows[] = {
        {"not DXF", notes, unreadable},
        {"an empty file", empty, unreadable},
        {"a drawing made only of blocks", fixturePath("blocks_only.dxf"), "文件中没有可以绘制的图形"},
        {"two lines of no length, far apart", points, "文件中没有可以绘制的图形"},
        {"a drawing", fixturePath("every_kind.dxf"), nullptr},
    };
    // The app folder and log path point at the temporary folder; both are reset after the loop so
    // later tests log to their usual place.
    setAppDirForTest(program.path());
    resetAppLogPathForTest();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        modifications = 0;
        const int listed = customList()->count();
        const std::size_t entries = symbols()->symbols().size();
        QString title;
        QString text;
        // Arms a one-shot answer for the next message box that records its title and text and
        // presses OK, so the modal error does not block the click.
        QPointer<QTimer> answer = answerNextDialog<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        chosenFile = row.file;
        // Whatever the import prints to stdout is captured and discarded.
        testing::internal::CaptureStdout();
        browser->ui._btnImportDxf->click();
        testing::internal::GetCapturedStdout();
        // Removes the answer if no dialog used it, so it cannot fire into the next row's dialog;
        // the QPointer is null if the timer is already gone.
        delete answer.data();
        if (!row.reason) {
            EXPECT_TRUE(text.isEmpty()) << "a drawing is imported without a word";
            EXPECT_EQ(customList()->count(), listed + 1);
            EXPECT_EQ(modifications, 1);
            continue;
        }
        // A refused file must give this exact title and a text naming both the path and the row's
        // reason, with list, library and count unchanged.
        EXPECT_EQ(title, QStringLiteral(u"导入失败"));
        EXPECT_TRUE(text.contains(row.file)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(row.reason))) << text.toStdString();
        EXPECT_EQ(customList()->count(), listed);
        EXPECT_EQ(symbols()->symbols().size(), entries) << "nothing entered the library";
        EXPECT_EQ(modifications, 0) << "the document is as it was";
    }
    // Read before the app folder is reset; only the two files that could not be opened are
    // expected in the log by path.
    const QString log = QString::fromLocal8Bit(readFile(program.filePath("appState/log.txt")));
    setAppDirForTest(QString());
    resetAppLogPathForTest();
    EXPECT_TRUE(log.contains(notes + QStringLiteral(" could not be opened."))) << log.toStdString();
    EXPECT_TRUE(log.contains(empty + QStringLiteral(" could not be opened."))) << log.toStdString();
}

// One icon looks picked, the current symbol's, on whichever page shows it; none when
// there is no current symbol, also after the picked icon's removal.
TEST_F(QSymbolBrowserTest, OnlyTheCurrentSymbolsIconLooksPicked)
{
    // Collects selected items from both pages, so a pick left behind on the other page would show
    // up.
    auto picked = [this] {
        QStringList texts;
        for (QListWidget* list : {systemList(), customList()})
            for (QListWidgetItem* item : list->selectedItems())
                texts << item->text();
        return texts;
    };
    clickItem(systemList(), 1);
    EXPECT_EQ(picked(), QStringList{systemList()->item(1)->text()});
    importFixture("every_kind.dxf");
    importFixture("crlf.dxf");
    importFixture("paper_space.dxf");
    selectCustom(1);
    // Row 1 of the custom page is crlf, the second of the three imports.
    EXPECT_EQ(picked(), QStringList{QStringLiteral("crlf")}) << "the system icon no longer looks picked";

    // Removing the current custom symbol leaves no current symbol at all, rather than moving the
    // pick to a neighbouring icon.
    browser->ui._btnRemoveDxf->click();
    EXPECT_EQ(symbols()->currentSymbol(), nullptr);
    EXPECT_EQ(picked(), QStringList()) << "no neighbour takes the pick";

    // A current symbol set through the library rather than by a click still moves the pick to its
    // icon.
    symbols()->setCurrentSymbol(symbols()->symbols().front()->dxfSymbol());
    EXPECT_EQ(picked(), QStringList{systemList()->item(0)->text()});
    // Loading with null, the New path, empties the custom page but leaves the built-in pick in
    // place.
    symbols()->loadEmbeddedSymbols(nullptr);
    EXPECT_EQ(picked(), QStringList{systemList()->item(0)->text()}) << "New keeps a built-in pick";
}

// The real dialog: a native-free file dialog for DXF files whose folder is kept.
TEST_F(QSymbolBrowserTest, TheImportDialogOpensDxfFilesAndRemembersItsFolder)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkdir("appState"));
    setAppDirForTest(program.path());
    // With no hook, the import opens the real QFileDialog.
    QSymbolBrowser::setFileChooser(nullptr);
    QStringList filters;
    bool native = true;
    // A zero-time timer fires inside the modal dialog's event loop: it reads the filters and the
    // native option, picks crlf.dxf from the fixture folder and accepts.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        dialog->setDirectory(fixturePath(""));
        dialog->selectFile(fixturePath("crlf.dxf"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    {
        // Qt warnings raised while the dialog runs are collected; only messages mentioning
        // propagateSizeHints are allowed.
        ExpectedQtMessages sizeHints;
        browser->ui._btnImportDxf->click();
        for (const QString& message : sizeHints.messages())
            EXPECT_TRUE(message.contains("propagateSizeHints")) << message.toStdString();
    }
    setAppDirForTest(QString());
    EXPECT_EQ(filters, QStringList{QStringLiteral("AutoCad Dxf files (*.dxf)")});
    EXPECT_FALSE(native);
    ASSERT_EQ(customList()->count(), 1);
    EXPECT_EQ(customList()->item(0)->text(), QStringLiteral("crlf"));
    // The dialog's folder is saved to appState/dxfimport.fdd; the paths are compared as QDir
    // objects rather than as plain strings.
    EXPECT_EQ(QDir(QString::fromUtf8(readFile(program.filePath("appState/dxfimport.fdd")))),
              QDir(fixturePath("")));
}

TEST_F(QSymbolBrowserTest, ASymbolInUseIsNotRemoved)
{
    SymbolDefine* used = importFixture("every_kind.dxf");
    place(used->dxfSymbol(), {1, 1});
    selectCustom(0);
    browser->ui._btnRemoveDxf->click();
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(refusals.front(),
              QStringLiteral(u"移除失败|图元已经在文档中使用，请查找引用，并删除所有引用后再移除图元"));
    EXPECT_EQ(QSymbolBrowser::itemEntry(customList()->item(0)), used) << "the entry stays in the library";
    // Refused with the expected title and text, the entry stays, and only the import was counted.
    EXPECT_EQ(modifications, 1) << "only the import";
}

// A deleted object can still be undone back, but find-references could not show it.
TEST_F(QSymbolBrowserTest, ASymbolUsedByNothingActiveIsRemoved)
{
    struct Row { const char* name; bool placeDeleted; };
    const Row rows[] = {{"unused", false}, {"used only by a deleted object", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        modifications = 0;
        // crlf is imported first and every_kind second, so row 1 of the custom page is the one
        // removed.
        importFixture("crlf.dxf");
        SymbolDefine* doomed = importFixture("every_kind.dxf");
        if (row.placeDeleted) {
            // Deleted through the editor, so the object stays in the document but is no longer
            // active.
            editor()->selectEntity(place(doomed->dxfSymbol(), {1, 1}), 0);
            editor()->deleteSelection();
        }
        selectCustom(1);
        // Reset again after the imports and the deletion, so only the removal's announcement is
        // counted.
        modifications = 0;
        browser->ui._btnRemoveDxf->click();
        EXPECT_TRUE(refusals.isEmpty());
        ASSERT_EQ(customList()->count(), 1);
        EXPECT_EQ(customList()->item(0)->text(), QStringLiteral("crlf"));
        EXPECT_EQ(std::count_if(symbols()->symbols().begin(), symbols()->symbols().end(),
                                [](SymbolDefine* e) { return e->isEmbed(); }),
                  1)
            << "the entry left the library";
        EXPECT_EQ(modifications, 1) << "the next save loses the symbol";
        // Each row imports afresh, so the library and the custom list are both emptied before the
        // next row.
        symbols()->removeEmbeddedSymbols();
        customList()->clear();
    }
}

TEST_F(QSymbolBrowserTest, RemoveAndFindDoNothingWithoutASelectedCustomIcon)
{
    SymbolDefine* imported = importFixture("every_kind.dxf");
    HomeObject* user = place(imported->dxfSymbol(), {1, 1});
    customList()->clearSelection();
    // The custom list loses its selection and a system icon is picked, so neither button has a
    // custom icon to act on.
    clickItem(systemList(), 0);
    modifications = 0;
    browser->ui._btnRemoveDxf->click();
    browser->ui._btnFindRef->click();
    EXPECT_EQ(QSymbolBrowser::itemEntry(customList()->item(0)), imported);
    EXPECT_TRUE(refusals.isEmpty());
    // The user not being selected shows that find-references did nothing.
    EXPECT_FALSE(editor()->isSelected(user));
    EXPECT_EQ(modifications, 0);
}

TEST_F(QSymbolBrowserTest, FindReferencesWalksTheUsersAndStartsAgainAfterTheLast)
{
    SymbolDefine* chair = importFixture("every_kind.dxf");
    SymbolDefine* other = importFixture("crlf.dxf");
    // Users of the chair between others, and one deleted user that is skipped.
    const std::vector<HomeObject*> users = {
        place(chair->dxfSymbol(), {-6, -3}), place(chair->dxfSymbol(), {0, 2}), place(chair->dxfSymbol(), {7, 4})};
    HomeObject* otherFirst = place(other->dxfSymbol(), {2, 2});
    HomeObject* deleted = place(chair->dxfSymbol(), {3, 3});
    deleted->setActive(false);
    // A scene this large lets the view scroll far enough to centre every placed object.
    scene()->setSceneRect(-5000, -5000, 10000, 10000); // every user can be centred
    selectCustom(0);

    // Three clicks visit the active users in placement order, skipping the other symbol's object
    // and the inactive one; the fourth finds nothing past the last user and leaves the selection
    // as it was; the fifth starts again at the first.
    const std::vector<HomeObject*> expected = {users[0], users[1], users[2], nullptr, users[0], users[1]};
    for (std::size_t click = 0; click < expected.size(); ++click) {
        SCOPED_TRACE(testing::Message() << "click " << click + 1);
        HomeEntityBase* selectedBefore = selectedAlone();
        browser->ui._btnFindRef->click();
        if (!expected[click]) {
            EXPECT_EQ(selectedAlone(), selectedBefore) << "past the last user nothing is selected";
            continue;
        }
        EXPECT_EQ(selectedAlone(), expected[click]);
        const QPointF target = expected[click]->position().toScenePoint();
        // The view must be centred within two scene units of the found object's position.
        EXPECT_NEAR(viewCentre().x(), target.x(), 2.0);
        EXPECT_NEAR(viewCentre().y(), target.y(), 2.0);
    }

    // Another symbol's search starts at its own first user, and back again at the first.
    HomeObject* otherUser = place(other->dxfSymbol(), {-2, 0});
    // Switching to the other symbol starts its own search at otherFirst, placed before otherUser;
    // switching back restarts the chair search at users[0].
    selectCustom(1);
    browser->ui._btnFindRef->click();
    EXPECT_EQ(selectedAlone(), otherFirst);
    browser->ui._btnFindRef->click();
    EXPECT_EQ(selectedAlone(), otherUser);
    selectCustom(0);
    browser->ui._btnFindRef->click();
    EXPECT_EQ(selectedAlone(), users[0]);
    EXPECT_EQ(modifications, 2) << "only the imports";
}

// The system page is never rebuilt, so its items may outlive their entries; a
// custom item may too when the library drops an entry on its own.
TEST_F(QSymbolBrowserTest, AnIconWhoseSymbolLeftTheLibraryIsIgnored)
{
    SymbolDefine* kept = importFixture("crlf.dxf");
    SymbolDefine* dropped = importFixture("every_kind.dxf");
    // Removed through the library directly, so the custom page keeps an icon whose entry is gone.
    symbols()->removeSymbol(dropped);
    ASSERT_EQ(customList()->count(), 2);
    place(kept->dxfSymbol(), {1, 1});
    symbols()->setCurrentSymbol(kept->dxfSymbol());
    modifications = 0;

    // Click, remove and find on the stale icon change nothing: current symbol, list, selection and
    // count all stay as they were.
    selectCustom(1);
    browser->ui._btnRemoveDxf->click();
    browser->ui._btnFindRef->click();
    EXPECT_EQ(symbols()->currentSymbol(), kept->dxfSymbol());
    EXPECT_EQ(customList()->count(), 2);
    EXPECT_TRUE(editor()->selection().empty());
    EXPECT_EQ(modifications, 0);

    // A panel made while an imported entry was listed; New then destroys that entry.
    QSymbolBrowser late;
    // Built after the imports, this panel lists the remaining imported entry on its system page,
    // one more item than the shared panel has.
    ASSERT_EQ(late.ui._lstSysIcons->count(), systemList()->count() + 1);
    // New destroys that imported entry, so the late panel's last system item now refers to a gone
    // entry.
    symbols()->loadEmbeddedSymbols(nullptr);
    DxfSymbol* builtIn = symbols()->symbols().front()->dxfSymbol();
    symbols()->setCurrentSymbol(builtIn);
    // Called directly since this panel is never shown; the built-in current symbol must survive
    // the click.
    late.onSysClick(late.ui._lstSysIcons->item(late.ui._lstSysIcons->count() - 1));
    EXPECT_EQ(symbols()->currentSymbol(), builtIn);
    EXPECT_EQ(late.ui._lstEmbedIcons->count(), 0);
}

TEST_F(QSymbolBrowserTest, TheCustomPageFollowsTheLibraryThroughNewAndOpen)
{
    importFixture("every_kind.dxf");
    importFixture("crlf.dxf");
    XmlDocument xml;
    XmlNode* stored = xml.allocate_node(rapidxml::node_element, "embedSymbols");
    // The two imports are written to an XML node, then loaded back after New, as Open does.
    symbols()->saveEmbeddedSymbols(stored, &xml);

    symbols()->loadEmbeddedSymbols(nullptr);
    EXPECT_EQ(customList()->count(), 0) << "New";
    symbols()->loadEmbeddedSymbols(stored);
    ASSERT_EQ(customList()->count(), 2) << "Open";
    // Open restores the icons in their import order.
    EXPECT_EQ(customList()->item(0)->text(), QStringLiteral("every_kind"));
    EXPECT_EQ(customList()->item(1)->text(), QStringLiteral("crlf"));
}

} // namespace
