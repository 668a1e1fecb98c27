#pragma once

#include "app/IPropertyWidget.h"
#include "model/EntityPointer.h"
#include "model/SignalSafer.h"
#include "ui_QTextProperties.h"

#include <QWidget>

#include <string>

class EntityBase;
class HomeText;

// Edits a text label: position in millimetres, rotation in degrees, the text, its
// font family and size, and its colour.
class QTextProperties : public QWidget, public IPropertyWidget
{
    Q_OBJECT

public:
    explicit QTextProperties(QWidget* parent = nullptr);

    void setEntity(HomeEntityBase* entity) override;

    // What an accepted colour dialog does.
    void applyColor(const QColor& color);

    // Undo and redo write a label's fields without its setters, which would have
    // measured the text again; this measures any label that changed.
    static void onTextPropertyChanged(EntityBase* entity, std::string& name);

    Ui_QTextProperties ui;

public slots:
    void onTextChange();
    void onSizeChange();
    void updateButtonColor(QColor color);
    void onColorClick();
    void onFontChange(QString family);

private:
    // Writes only the edited coordinate: the other field may be stale, or unable to
    // show the label's value.
    void onPositionEdited(bool alongX, double millimetres);
    void onRotateEdited(double value);

    EntityPointer<HomeText> m_text;
    SignalSafer<void(EntityBase*, std::string&)> m_undoHook;
};
