#pragma once

#include "app/IPropertyWidget.h"
#include "model/EntityPointer.h"
#include "model/Vec2.h"
#include "ui_QObjectProperties.h"

#include <QFrame>

class HomeObject;

// Edits a furniture object's position and size in millimetres and its rotation in
// degrees. A typed size becomes the scale of the symbol's drawing on that axis.
class QObjectProperties : public QFrame, public IPropertyWidget
{
    Q_OBJECT

public:
    explicit QObjectProperties(QWidget* parent = nullptr);

    void setEntity(HomeEntityBase* entity) override;

    Ui_QObjectProperties ui;

public slots:
    // Each field of a pair changes only its own axis, told apart by the sender.
    void onPositionChange();
    void onSizeChange();
    void onRotateChange();

private:
    // The symbol's drawing in millimetres, like the fields.
    Vec2 naturalSize() const;

    EntityPointer<HomeObject> m_object;
};
