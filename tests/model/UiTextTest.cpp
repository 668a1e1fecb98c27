/*
 * Checks that every UiText function returns exactly its expected UTF-16 string, so any change in
 * wording, punctuation width or spacing fails this test.
 */
#include "model/UiText.h"

#include <gtest/gtest.h>

namespace {

TEST(UiTextTest, EveryTextIsExact)
{
    // Each row pairs a text function with a UTF-16 literal, so the expected characters do not
    // depend on how narrow string literals are encoded.
    struct Row { QString (*text)(); const char16_t* expected; };
    const Row rows[] = {
        {UiText::menu, u"菜单"},
        {UiText::file, u"文件"},
        {UiText::newFile, u"新建"},
        {UiText::open, u"打开"},
        {UiText::save, u"保存"},
        {UiText::saveAs, u"另存为"},
        {UiText::edit, u"编辑"},
        {UiText::undo, u"撤销"},
        {UiText::redo, u"重做"},
        {UiText::deleteText, u"删除"},
        {UiText::exit, u"退出"},
        {UiText::documentModified, u"您的设计文档已经修改，而且未保存"},
        {UiText::askSaveDocument, u"是否需要保存设计文档"},
        {UiText::objectLibrary, u"物件库"},
        {UiText::autoShowProperties, u"自动显示属性"},
        {UiText::directionFree, u"自由"},
        {UiText::directionHorizontal, u"横向"},
        {UiText::directionVertical, u"纵向"},
        {UiText::defaultText, u"文本\uFF0C文本\uFF0C文本"}, // full-width commas
        {UiText::defaultFont, u"宋体"},
        {UiText::wallThicknessHint, u"按住\u0020Shift\u0020操作滚轮可改变墙厚度"}, // ASCII blanks
    };
    // The failure message prints the text that was actually returned, so the row that differed
    // shows in the output.
    for (const Row& row : rows)
        EXPECT_EQ(row.text(), QString::fromUtf16(row.expected)) << row.text().toStdString();
}

} // namespace
