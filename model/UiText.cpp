/*
 * Each function returns one fixed Chinese text for the screen or the model. QStringLiteral with a
 * u"" literal builds the QString's UTF-16 data at compile time, so a call allocates nothing and
 * converts no encoding.
 */
#include "model/UiText.h"

namespace UiText {

QString menu() { return QStringLiteral(u"菜单"); }
QString file() { return QStringLiteral(u"文件"); }
QString newFile() { return QStringLiteral(u"新建"); }
QString open() { return QStringLiteral(u"打开"); }
QString save() { return QStringLiteral(u"保存"); }
QString saveAs() { return QStringLiteral(u"另存为"); }
QString edit() { return QStringLiteral(u"编辑"); }
QString undo() { return QStringLiteral(u"撤销"); }
QString redo() { return QStringLiteral(u"重做"); }
QString deleteText() { return QStringLiteral(u"删除"); }
QString exit() { return QStringLiteral(u"退出"); }
QString documentModified() { return QStringLiteral(u"您的设计文档已经修改，而且未保存"); }
QString askSaveDocument() { return QStringLiteral(u"是否需要保存设计文档"); }
QString objectLibrary() { return QStringLiteral(u"物件库"); }
QString autoShowProperties() { return QStringLiteral(u"自动显示属性"); }
QString directionFree() { return QStringLiteral(u"自由"); }
QString directionHorizontal() { return QStringLiteral(u"横向"); }
QString directionVertical() { return QStringLiteral(u"纵向"); }
// Put into the model as its starting text, not only shown.
QString defaultText() { return QStringLiteral(u"文本，文本，文本"); }
// A font family name used as a model value.
QString defaultFont() { return QStringLiteral(u"宋体"); }
QString wallThicknessHint() { return QStringLiteral(u"按住 Shift 操作滚轮可改变墙厚度"); }

} // namespace UiText
