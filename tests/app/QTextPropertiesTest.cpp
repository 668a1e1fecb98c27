/*
 * Tests the text-label property panel. Each test drives one of the panel's widgets with typed
 * text, key clicks or an answered colour dialog, then checks the label's fields and the undo
 * stack. The fixture adds one label at (-2, 1), shows the panel and loads the label into it before
 * every test.
 */
#include "EditorFixture.h"

#include "app/QTextProperties.h"
#include "model/HomeText.h"

#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class QTextPropertiesTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        text = addText(QStringLiteral("客厅"), Vec2(-2, 1));
        editor.show();
        editor.setEntity(text);
    }

    // Answers the colour dialog that the next click opens.
    static void whenTheDialogOpens(std::function<void(QColorDialog*)> answer)
    {
        // The zero-delay timer is queued before the click, so it fires inside the dialog's own
        // event loop while the dialog is the active modal widget. Queued after the click, it would
        // run only once the dialog had closed.
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(dialog);
        });
    }

    HomeText* text = nullptr;
    QTextProperties editor;
};

TEST_F(QTextPropertiesTest, APositionEditWritesOnlyTheEditedCoordinate)
{
    // The field reads millimetres: 1500 becomes 1.5, and x stays -2.
    typeInto(editor.ui._spPositionY, QStringLiteral("1500"));
    EXPECT_EQ(text->position(), Vec2(-2, 1.5f)) << "the label keeps its negative x";
    // Moved elsewhere without a refill: the x field is stale now.
    text->setPosition(Vec2(5, 1.5f));
    at(10);
    // Only y is written, so the stale x field does not pull the label back to -2.
    typeInto(editor.ui._spPositionY, QStringLiteral("250"));
    EXPECT_EQ(text->position(), Vec2(5, 0.25f));
    EXPECT_EQ(undoSteps(), 2u);
    // Undo puts back only y, leaving the x of 5.
    commands()->undo();
    EXPECT_EQ(text->position(), Vec2(5, 1.5f));
}

TEST_F(QTextPropertiesTest, SizeStepsBy50MillimetresAndZeroIsKept)
{
    // A font size of 1.0 shows as 1000; one Up step adds 50, giving 1.05.
    EXPECT_DOUBLE_EQ(editor.ui._spSize->value(), 1000.0);
    editor.ui._spSize->setFocus();
    QTest::keyClick(editor.ui._spSize, Qt::Key_Up);
    EXPECT_FLOAT_EQ(text->fontSize(), 1.05f);
    // Zero is stored as typed. The test expects both size edits to count as one undo step, which
    // one undo takes back to 1.0.
    typeInto(editor.ui._spSize, QStringLiteral("0"));
    EXPECT_EQ(text->fontSize(), 0.0f);
    EXPECT_EQ(undoSteps(), 1u);
    commands()->undo();
    EXPECT_FLOAT_EQ(text->fontSize(), 1.0f);
}

TEST_F(QTextPropertiesTest, FontIsChosenFromTheListAndAnUnknownOneIsLeftAlone)
{
    QFontComboBox* fonts = editor.ui._cmbFont;
    ASSERT_GE(fonts->count(), 2) << "the system has scalable fonts";
    const int before = fonts->currentIndex();
    EXPECT_EQ(undoSteps(), 0u) << "the default family is not listed, and the fill picks none";

    // Picks whichever of the first two entries is not already current.
    const int other = before == 0 ? 1 : 0;
    fonts->setCurrentIndex(other);
    EXPECT_EQ(text->fontFamily(), fonts->itemText(other));
    ASSERT_EQ(undoSteps(), 1u);
    commands()->undo();
    EXPECT_EQ(text->fontFamily(), QStringLiteral("宋体"));

    // A listed family is shown selected by the fill.
    HomeText* listed = addText(QStringLiteral("卧室"), Vec2(4, 4));
    listed->setFontFamily(fonts->itemText(before));
    editor.setEntity(listed);
    EXPECT_EQ(fonts->currentIndex(), before);
    EXPECT_EQ(undoSteps(), 0u) << "the fill records nothing";
    // The undone font change stays on the redo list, so loading a label records and clears
    // nothing.
    EXPECT_EQ(commands()->redoCommands().size(), 1u);
    EXPECT_EQ(listed->fontFamily(), fonts->itemText(before));
}

TEST_F(QTextPropertiesTest, AnAcceptedColourKeepsItsAlphaAndACancelRecordsNothing)
{
    // Rejecting the dialog leaves the colour white and the undo stack empty.
    whenTheDialogOpens([](QColorDialog* dialog) { dialog->reject(); });
    editor.ui._btnColor->click();
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(text->color(), QColor(Qt::white));

    whenTheDialogOpens([](QColorDialog* dialog) {
        EXPECT_TRUE(dialog->testOption(QColorDialog::ShowAlphaChannel));
        EXPECT_EQ(dialog->currentColor(), QColor(Qt::white));
        dialog->setCurrentColor(QColor(255, 0, 0, 128));
        dialog->accept();
    });
    editor.ui._btnColor->click();
    EXPECT_EQ(text->color(), QColor(255, 0, 0, 128));
    // The button shows the colour without its alpha.
    EXPECT_EQ(editor.ui._btnColor->styleSheet(), QStringLiteral("background-color: rgb(255,0,0)"));
    EXPECT_EQ(undoSteps(), 1u);
    commands()->undo();
    EXPECT_EQ(text->color(), QColor(Qt::white));
}

TEST_F(QTextPropertiesTest, TextAndRotationEdits)
{
    editor.ui._txText->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor.ui._txText, QStringLiteral("ab"));
    // Return puts a line break into the label's text.
    QTest::keyClick(editor.ui._txText, Qt::Key_Return);
    QTest::keyClicks(editor.ui._txText, QStringLiteral("c"));
    EXPECT_EQ(text->text(), QStringLiteral("客厅ab\nc"));
    at(10);
    typeInto(editor.ui._spRotate, QStringLiteral("90"));
    EXPECT_EQ(text->rotation(), 90.0f);
    EXPECT_EQ(undoSteps(), 2u);
    commands()->undo();
    commands()->undo();
    EXPECT_EQ(text->text(), QStringLiteral("客厅"));
    EXPECT_EQ(text->rotation(), 0.0f);
}

TEST_F(QTextPropertiesTest, UndoMeasuresALabelAgainEvenWhenAnotherIsShown)
{
    const Vec2 measuredBefore = text->textSize();
    typeInto(editor.ui._spSize, QStringLiteral("3000"));
    ASSERT_GT(text->textSize().y, measuredBefore.y);
    HomeText* other = addText(QStringLiteral("卧室"), Vec2(4, 4));
    // Showing another label in the panel must not stop the undo below from measuring the first
    // label again.
    editor.setEntity(other);
    commands()->undo();
    EXPECT_FLOAT_EQ(text->fontSize(), 1.0f);
    EXPECT_EQ(text->textSize(), measuredBefore);
}

} // namespace
