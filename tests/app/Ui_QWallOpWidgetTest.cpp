/*
 * Checks the generated Ui_QWallOpWidget form by setting it up on RibbonDock, a dock widget whose
 * slots append their names to a list so each connection can be observed. SetUp builds the form on
 * a fresh dock for every test, and tables of expected rows for placed widgets and tool buttons are
 * compared field by field, with SCOPED_TRACE naming the failing row. Other tests cover child
 * stacking order, the filter boxes' initial state, the zoom list and the signal it sends during
 * setup, which buttons reach the dock, the app button's menu, and letter-key shortcuts, which need
 * a shown, active window. The moc include at the end supplies RibbonDock's meta-object, needed by
 * its Q_OBJECT and slots.
 */
#include "ui_QWallOpWidget.h"

#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Stands in for the ribbon: the form connects its buttons and zoom list to these slots.
class RibbonDock : public QDockWidget
{
    Q_OBJECT
public:
    // Each slot appends its own name, the zoom slot followed by the chosen text, so tests compare
    // or drain this list in call order.
    QStringList calls;

public Q_SLOTS:
    void onWallAddClick() { calls << "onWallAddClick"; }
    void onDoorAddClick() { calls << "onDoorAddClick"; }
    void onWndAddClick() { calls << "onWndAddClick"; }
    void onAddObjClick() { calls << "onAddObjClick"; }
    void onSelObjClick() { calls << "onSelObjClick"; }
    void onZoomSelectChange(const QString& text) { calls << "onZoomSelectChange " + text; }
};

class RibbonFormTest : public ::testing::Test
{
protected:
    // Running setupUi per test lets tests see calls made during setup itself, such as the first
    // zoom choice.
    void SetUp() override { ui.setupUi(&dock); }

    RibbonDock dock;
    Ui_QWallOpWidget ui;
};

// Gives the object name used to label traces and failure messages.
QString describe(const QWidget* w)
{
    return w->objectName();
}

TEST_F(RibbonFormTest, NamesAndSizesAnUnnamedDockAndKeepsAGivenName)
{
    EXPECT_EQ(dock.objectName(), "QWallOpWidget");
    // The dock takes the form's name, title and its 1166 by 141 size.
    EXPECT_EQ(dock.size(), QSize(1166, 141));
    EXPECT_EQ(dock.windowTitle(), "QWallOpWidget");
    // The form's top widget becomes the dock's content widget.
    EXPECT_EQ(dock.widget(), ui.widget);

    RibbonDock named;
    named.setObjectName("ribbon");
    // A second form on a separate dock shows setupUi leaves a name that is already set.
    Ui_QWallOpWidget other;
    other.setupUi(&named);
    EXPECT_EQ(named.objectName(), "ribbon");
}

// One expected row for a placed widget.
struct Placed
{
    QWidget* widget;
    const char* name;
    const char* className;
    QRect geometry;
    QString text; // of a button or label; empty for the rest
};

TEST_F(RibbonFormTest, PlacesEveryWidgetWithItsNameClassGeometryAndText)
{
    // The rows follow the form's creation order; the texts are compared exactly as the form sets
    // them.
    const std::vector<Placed> table = {
        {ui.line1, "line1", "QFrame", {144, 35, 1, 80}, ""},
        {ui.label, "label", "QLabel", {49, 34, 54, 12}, "户型设计"},
        {ui.line2, "line2", "QFrame", {339, 35, 1, 80}, ""},
        {ui.label_2, "label_2", "QLabel", {218, 34, 54, 12}, "摆放设施"},
        {ui.line3, "line3", "QFrame", {688, 35, 1, 80}, ""},
        {ui.label_3, "label_3", "QLabel", {742, 34, 54, 12}, "视图操作"},
        {ui._btnZoomIn, "_btnZoomIn", "QToolButton", {695, 52, 70, 26}, "放大"},
        {ui._btnZoomOut, "_btnZoomOut", "QToolButton", {695, 85, 70, 26}, "缩小"},
        {ui.appButton, "appButton", "QToolButton", {0, 1, 91, 26}, "Pelmo"},
        {ui._btnAddWall, "_btnAddWall", "QToolButton", {15, 50, 61, 62}, "画墙体"},
        {ui._btnAddDoor, "_btnAddDoor", "QToolButton", {151, 50, 61, 62}, "门"},
        {ui._btnAddWnd, "_btnAddWnd", "QToolButton", {212, 50, 61, 62}, "窗户"},
        {ui._btnAddObj, "_btnAddObj", "QToolButton", {272, 50, 61, 62}, "家具物件"},
        {ui._btnSelObj, "_btnSelObj", "QToolButton", {346, 50, 81, 62}, "选择与修改"},
        {ui.menuBg, "menuBg", "QWidget", {0, 1, 761, 26}, ""},
        {ui.closeAppButton, "closeAppButton", "QToolButton", {830, 1, 31, 26}, "XX"},
        {ui.maxRestoreButton, "maxRestoreButton", "QToolButton", {790, 1, 31, 26}, "XX"},
        {ui.minimizeButton, "minimizeButton", "QToolButton", {760, 1, 31, 26}, "XX"},
        {ui.label_4, "label_4", "QLabel", {508, 34, 80, 12}, "修改"},
        {ui._btnDeleteObject, "_btnDeleteObject", "QToolButton", {558, 50, 51, 62}, "删除"},
        {ui.comboBox, "comboBox", "QComboBox", {773, 66, 69, 31}, ""},
        {ui.topBlueLine, "topBlueLine", "QWidget", {0, 1, 120, 1}, ""},
        {ui._btnAddPillar, "_btnAddPillar", "QToolButton", {77, 50, 61, 62}, "柱子"},
        {ui._btnToTop, "_btnToTop", "QToolButton", {611, 58, 70, 26}, "置顶"},
        {ui._btnToBottom, "_btnToBottom", "QToolButton", {611, 88, 70, 26}, "置底"},
        {ui._btnText, "_btnText", "QToolButton", {855, 56, 71, 26}, "文本"},
        {ui.label_5, "label_5", "QLabel", {908, 34, 54, 12}, "其它"},
        {ui.line3_2, "line3_2", "QFrame", {848, 35, 1, 80}, ""},
        {ui._btnExpImg, "_btnExpImg", "QToolButton", {855, 89, 71, 26}, "导出图片"},
        {ui._btnExpCAD, "_btnExpCAD", "QToolButton", {928, 50, 61, 62}, "导出CAD"},
        {ui._btnHelp, "_btnHelp", "QToolButton", {990, 50, 61, 62}, "帮助"},
        {ui._chWall, "_chWall", "QCheckBox", {436, 57, 41, 16}, "墙体"},
        {ui._chWindow, "_chWindow", "QCheckBox", {494, 57, 51, 16}, "窗户"},
        {ui._chDoor, "_chDoor", "QCheckBox", {436, 75, 41, 16}, "门"},
        {ui._chObject, "_chObject", "QCheckBox", {480, 75, 71, 16}, "家具物件"},
        {ui._chPillar, "_chPillar", "QCheckBox", {436, 93, 51, 16}, "柱子"},
        {ui._chText, "_chText", "QCheckBox", {497, 93, 51, 16}, "文本"},
    };
    for (const Placed& row : table) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.widget, nullptr);
        EXPECT_EQ(row.widget->objectName(), row.name);
        // className compares the exact class through the meta-object, so a subclass would not
        // match.
        EXPECT_STREQ(row.widget->metaObject()->className(), row.className);
        EXPECT_EQ(row.widget->geometry(), row.geometry);
        // Every row is a direct child of the form's top widget; _lbTitle, nested inside menuBg, is
        // checked separately below.
        EXPECT_EQ(row.widget->parentWidget(), ui.widget);
        // Only buttons and labels have their text compared; the empty text of the other rows is
        // never checked.
        if (auto* button = qobject_cast<QAbstractButton*>(row.widget)) {
            EXPECT_EQ(button->text(), row.text);
        } else if (auto* label = qobject_cast<QLabel*>(row.widget)) {
            EXPECT_EQ(label->text(), row.text);
        }
    }
    EXPECT_EQ(ui.label->alignment(), Qt::AlignCenter) << "only the first caption is centred";
    EXPECT_EQ(ui.label_2->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(ui.line1->frameShape(), QFrame::VLine);
    EXPECT_EQ(ui.line3_2->frameShadow(), QFrame::Sunken);

    EXPECT_EQ(ui.widget->parent(), &dock);
    // The title label lies inside the caption strip, so its geometry is relative to menuBg.
    EXPECT_EQ(ui._lbTitle->parentWidget(), ui.menuBg);
    EXPECT_EQ(ui._lbTitle->geometry(), QRect(99, 5, 651, 16));
    EXPECT_TRUE(ui._lbTitle->text().isEmpty());
}

TEST_F(RibbonFormTest, CaptionStripBackgroundLiesBeneathEveryOtherWidget)
{
    QStringList stacking;
    // Qt stacks siblings in the order they were created, so this list runs from the bottom widget
    // to the top.
    for (QObject* child : ui.widget->children())
        stacking << child->objectName();
    ASSERT_FALSE(stacking.isEmpty());
    EXPECT_EQ(stacking.first(), "menuBg");
    // Listed first and only once, menuBg is drawn beneath every other child.
    EXPECT_EQ(stacking.count("menuBg"), 1);
    EXPECT_EQ(stacking.last(), "_chText");
}

// One expected row for a tool button's appearance and behaviour.
struct ToolButtonRow
{
    QToolButton* button;
    const char* icon;     // under ":/icon/Resources/"
    QSize iconSize;       // empty: the style's default
    Qt::ToolButtonStyle style;
    bool checkable;
    bool enabled;
    const char* shortcut;
    const char* toolTip;
};

TEST_F(RibbonFormTest, ToolButtonsCarryTheirIconsStylesStatesShortcutsAndTips)
{
    const auto beside = Qt::ToolButtonTextBesideIcon;
    const auto under = Qt::ToolButtonTextUnderIcon;
    const auto textOnly = Qt::ToolButtonTextOnly;
    const auto iconOnly = Qt::ToolButtonIconOnly;
    const QSize small(24, 24), large(40, 40), none;
    const char* selectTip = "选择对象并执行各种修改和操作";
    const std::vector<ToolButtonRow> table = {
        {ui._btnZoomIn, "zoom_in.png", small, beside, false, true, "", ""},
        {ui._btnZoomOut, "zoom_out.png", small, beside, false, true, "", ""},
        {ui.appButton, "app_icon.png", {58, 58}, textOnly, false, true, "", ""},
        {ui._btnAddWall, "build_wall.png", large, under, true, true, "Q", ""},
        {ui._btnAddDoor, "buill_door.png", large, under, true, true, "E", ""},
        {ui._btnAddWnd, "buill_window.png", large, under, true, true, "R", ""},
        {ui._btnAddObj, "build_object.png", large, under, true, true, "", ""},
        {ui._btnSelObj, "select_object.png", large, under, true, true, "", selectTip},
        {ui.closeAppButton, "close_app.png", none, iconOnly, false, true, "", ""},
        {ui.maxRestoreButton, "maxim_win.png", none, iconOnly, false, true, "", ""},
        {ui.minimizeButton, "minim_win.png", none, iconOnly, false, true, "", ""},
        {ui._btnDeleteObject, "delete_object.png", large, under, false, true, "", ""},
        {ui._btnAddPillar, "add_pillar.png", large, under, true, true, "W", ""},
        {ui._btnToTop, "editraise.png", small, beside, false, false, "", ""},
        {ui._btnToBottom, "editlower.png", small, beside, false, false, "", ""},
        {ui._btnText, "text.png", small, beside, false, true, "", ""},
        // The image export shows only its text but carries the text tool's icon.
        {ui._btnExpImg, "text.png", small, textOnly, false, true, "", ""},
        // Both tips were copied from the select button.
        {ui._btnExpCAD, "exp_cad.png", large, under, false, true, "", selectTip},
        {ui._btnHelp, "help.png", large, under, false, true, "", selectTip},
    };
    // The default comes from a freshly built QToolButton in the current style, matching rows with
    // an empty size.
    const QSize defaultIconSize = QToolButton().iconSize();
    for (const ToolButtonRow& row : table) {
        SCOPED_TRACE(describe(row.button).toStdString());
        // A null image means the resource is not compiled into the test.
        const QImage expected(QString(":/icon/Resources/") + row.icon);
        ASSERT_FALSE(expected.isNull()) << row.icon << " is compiled in";
        ASSERT_FALSE(row.button->icon().isNull());
        // The icon is rendered at the image's size and converted to its format so the two compare
        // pixel for pixel.
        EXPECT_EQ(row.button->icon().pixmap(expected.size()).toImage().convertToFormat(expected.format()), expected)
            << "the icon is " << row.icon;
        EXPECT_EQ(row.button->iconSize(), row.iconSize.isEmpty() ? defaultIconSize : row.iconSize);
        EXPECT_EQ(row.button->toolButtonStyle(), row.style);
        EXPECT_EQ(row.button->isCheckable(), row.checkable);
        EXPECT_FALSE(row.button->isChecked());
        EXPECT_EQ(row.button->isEnabled(), row.enabled);
        // QKeySequence("") is empty, so rows with "" expect no shortcut.
        EXPECT_EQ(row.button->shortcut(), QKeySequence(row.shortcut));
        EXPECT_EQ(row.button->toolTip(), row.toolTip);
    }
    // The app button pops up its menu through MenuButtonPopup with no arrow.
    EXPECT_EQ(ui.appButton->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(ui.appButton->arrowType(), Qt::NoArrow);
}

TEST_F(RibbonFormTest, FilterBoxesStartChecked)
{
    for (QCheckBox* box : {ui._chWall, ui._chWindow, ui._chDoor, ui._chObject, ui._chPillar, ui._chText}) {
        SCOPED_TRACE(describe(box).toStdString());
        EXPECT_TRUE(box->isChecked());
    }
}

TEST_F(RibbonFormTest, ZoomListShowsOneHundredFiftyPercentAndTellsTheDockOnce)
{
    QStringList items;
    for (int i = 0; i < ui.comboBox->count(); ++i)
        items << ui.comboBox->itemText(i);
    EXPECT_EQ(items, QStringList({"400%", "300%", "200%", "150%", "125%", "100%", "75%", "50%", "25%"}));
    EXPECT_FALSE(ui.comboBox->isEditable());
    // Index 3 is "150%" in the list above.
    EXPECT_EQ(ui.comboBox->currentIndex(), 3);
    // The dock already received the 150% choice, so the connection was made before setupUi set the
    // index.
    EXPECT_EQ(dock.calls, QStringList({"onZoomSelectChange 150%"})) << "the choice made while the form is built";

    dock.calls.clear();
    ui.comboBox->setCurrentIndex(8);
    // Setting the same index again emits nothing, since the combo box signals only on a change.
    ui.comboBox->setCurrentIndex(8);
    EXPECT_EQ(dock.calls, QStringList({"onZoomSelectChange 25%"})) << "choosing the shown item again does nothing";
}

TEST_F(RibbonFormTest, FiveToolButtonsReachTheDockAndTheOthersAreLeftToIt)
{
    const std::vector<std::pair<QAbstractButton*, QString>> connected = {
        {ui._btnAddWall, "onWallAddClick"}, {ui._btnAddDoor, "onDoorAddClick"}, {ui._btnAddWnd, "onWndAddClick"},
        {ui._btnAddObj, "onAddObjClick"},   {ui._btnSelObj, "onSelObjClick"},
    };
    dock.calls.clear();
    for (const auto& [button, slot] : connected) {
        // A click calls the slot directly, so its name is at the front of calls right after.
        button->click();
        EXPECT_EQ(dock.calls.takeFirst(), slot);
    }
    // None of these buttons is connected to a dock slot; any call would leave the list non-empty.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(ui._btnAddPillar), static_cast<QAbstractButton*>(ui._btnDeleteObject),
                                    static_cast<QAbstractButton*>(ui._btnZoomIn), static_cast<QAbstractButton*>(ui._btnHelp),
                                    static_cast<QAbstractButton*>(ui.appButton)})
        button->click();
    EXPECT_TRUE(dock.calls.isEmpty()) << dock.calls.join(", ").toStdString();
}

TEST_F(RibbonFormTest, AppButtonOpensTheMenuAttachedToItOnAnyClick)
{
    QMenu menu;
    menu.addAction("item");
    ui.appButton->setMenu(&menu);
    QSignalSpy shown(&menu, &QMenu::aboutToShow);
    // The menu runs modally; close it as soon as it is up.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu] { QMetaObject::invokeMethod(&menu, &QMenu::close, Qt::QueuedConnection); });
    // A plain click on the button itself must show the attached menu once; the queued close lets
    // click return.
    ui.appButton->click();
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(RibbonFormTest, LetterKeysClickTheirToolButtons)
{
    dock.show();
    dock.activateWindow();
    // Shortcuts only fire in an active window, so the test stops here if activation never happens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dock));
    const std::vector<std::pair<Qt::Key, QToolButton*>> table = {
        {Qt::Key_Q, ui._btnAddWall},
        {Qt::Key_W, ui._btnAddPillar},
        {Qt::Key_E, ui._btnAddDoor},
        {Qt::Key_R, ui._btnAddWnd},
    };
    // QSignalSpy is a QObject and cannot be copied, so each spy is held by unique_ptr; all exist
    // before the first key press.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto& row : table)
        spies.push_back(std::make_unique<QSignalSpy>(row.second, &QAbstractButton::clicked));
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(describe(table[i].second).toStdString());
        // The key goes to the dock, and the button whose shortcut matches responds.
        QTest::keyClick(&dock, table[i].first);
        // A shortcut clicks with a short animation.
        EXPECT_TRUE(QTest::qWaitFor([&] { return spies[i]->count() == 1; }, 30000));
        // Earlier buttons keep their single click and later ones have none, so each key clicked
        // only its own button.
        for (std::size_t j = 0; j < table.size(); ++j)
            EXPECT_EQ(spies[j]->count(), j <= i ? 1 : 0) << describe(table[j].second).toStdString();
    }
}

} // namespace

#include "Ui_QWallOpWidgetTest.moc"
