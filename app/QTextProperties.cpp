/*
 * Edits a text label through its form: setEntity fills every field with their signals held back,
 * and each later field edit records a named property command on the label. Position and rotation
 * arrive through QSpinBinder callbacks, the rest through direct connections. Edits whose field
 * already shows the stored value are skipped, so a refill records nothing.
 */
#include "app/QTextProperties.h"

#include "app/EditorUnits.h"
#include "app/QSpinBinder.h"
#include "app/SignalBlocker.h"
#include "model/HomeText.h"
#include "model/PropertyModifyCommand.h"

#include <QColorDialog>

QTextProperties::QTextProperties(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    connect(ui._txText, &QTextEdit::textChanged, this, &QTextProperties::onTextChange);
    connect(ui._spSize, &QDoubleSpinBox::valueChanged, this, &QTextProperties::onSizeChange);
    connect(ui._btnColor, &QPushButton::clicked, this, &QTextProperties::onColorClick);
    // The slot receives the family name, not the index.
    connect(ui._cmbFont, &QComboBox::currentIndexChanged, this,
            [this](int index) { onFontChange(ui._cmbFont->itemText(index)); });
    // The flag tells onPositionEdited which coordinate its box holds: true for X, false for Y.
    bindSpin(ui._spPositionX, [this](double value) { onPositionEdited(true, value); });
    bindSpin(ui._spPositionY, [this](double value) { onPositionEdited(false, value); });
    bindSpin(ui._spRotate, [this](double value) { onRotateEdited(value); });
    m_undoHook.connectFunction(propertyChanged, &QTextProperties::onTextPropertyChanged);
}

void QTextProperties::setEntity(HomeEntityBase* entity)
{
    m_text.reset(static_cast<HomeText*>(entity));
    if (!m_text)
        return;
    SignalBlocker blocker(ui._spRotate, ui._spPositionX, ui._spPositionY, ui._txText, ui._spSize, ui._cmbFont);
    showMillimetres(m_text->position(), ui._spPositionX, ui._spPositionY);
    // The same text again would put the cursor of the person typing back at the start.
    if (ui._txText->toPlainText() != m_text->text())
        ui._txText->setPlainText(m_text->text());
    ui._spRotate->showStored(m_text->rotation());
    ui._spSize->showStored(toMillimetres(m_text->fontSize()));
    // The lookup is exact and case-sensitive; a family missing from the list leaves the combo on
    // whatever it showed before.
    const int font = ui._cmbFont->findText(m_text->fontFamily(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (font >= 0)
        ui._cmbFont->setCurrentIndex(font);
    updateButtonColor(m_text->color());
}

void QTextProperties::onTextChange()
{
    if (!m_text)
        return;
    HomeText* text = m_text.get();
    const QString content = ui._txText->toPlainText();
    // Each textChanged records the whole plain text, with no check against the label's current
    // text.
    PropertyModifyCommand::record(text, "text", [=] { text->setText(content); });
}

void QTextProperties::onSizeChange()
{
    if (!m_text || ui._spSize->showsValue(toMillimetres(m_text->fontSize())))
        return;
    HomeText* text = m_text.get();
    // The value is converted back with fromMillimetres, just as the guard compared it with
    // toMillimetres of the stored size.
    const float size = fromMillimetres(ui._spSize->value());
    PropertyModifyCommand::record(text, "fontSize", [=] { text->setFontSize(size); });
}

void QTextProperties::updateButtonColor(QColor color)
{
    // Only red, green and blue reach the style sheet, so alpha never shows on the button; colour
    // (255,0,0,128) gives rgb(255,0,0).
    ui._btnColor->setStyleSheet(
        QString::asprintf("background-color: rgb(%d,%d,%d)", color.red(), color.green(), color.blue()));
}

void QTextProperties::onColorClick()
{
    if (!m_text)
        return;
    QColorDialog dialog;
    dialog.setOption(QColorDialog::ShowAlphaChannel);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(m_text->color());
    // A cancelled dialog changes nothing.
    if (dialog.exec() == QDialog::Accepted)
        applyColor(dialog.selectedColor());
}

void QTextProperties::applyColor(const QColor& color)
{
    if (!m_text)
        return;
    HomeText* text = m_text.get();
    PropertyModifyCommand::record(text, "color", [=] { text->setColor(color); });
    // The button shows the new colour at once, without waiting for setEntity.
    updateButtonColor(color);
}

void QTextProperties::onFontChange(QString family)
{
    if (!m_text)
        return;
    HomeText* text = m_text.get();
    PropertyModifyCommand::record(text, "fontFamily", [=] { text->setFontFamily(family); });
}

void QTextProperties::onPositionEdited(bool alongX, double millimetres)
{
    if (!m_text)
        return;
    HomeText* text = m_text.get();
    Vec2 p = text->position();
    // Example: an X edit while the X box already shows toMillimetres(p.x) returns here; otherwise
    // only p.x takes the new value and p.y keeps the stored one.
    if ((alongX ? ui._spPositionX : ui._spPositionY)->showsValue(toMillimetres(alongX ? p.x : p.y)))
        return;
    (alongX ? p.x : p.y) = fromMillimetres(millimetres);
    PropertyModifyCommand::record(text, "position", [=] { text->setPosition(p); });
}

void QTextProperties::onRotateEdited(double value)
{
    // Rotation is compared with no unit conversion, because the box shows it as stored.
    if (!m_text || ui._spRotate->showsValue(m_text->rotation()))
        return;
    HomeText* text = m_text.get();
    PropertyModifyCommand::record(text, "rotate", [=] { text->setRotation(float(value)); });
}

void QTextProperties::onTextPropertyChanged(EntityBase* entity, std::string&)
{
    // Entities of other types pass through untouched.
    if (entity->typeId() == TypeHomeText)
        static_cast<HomeText*>(entity)->updateTextSize();
}
