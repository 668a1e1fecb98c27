#pragma once

#include "app/IPropertyWidget.h"
#include "model/EntityPointer.h"
#include "ui_QPillarProperties.h"

#include <QFrame>

class HomePillar;

// Edits a pillar's position and size in millimetres.
class QPillarProperties : public QFrame, public IPropertyWidget
{
    Q_OBJECT

public:
    explicit QPillarProperties(QWidget* parent = nullptr);

    void setEntity(HomeEntityBase* entity) override;

    Ui_QPillarProperties ui;

public slots:
    // Each field of a pair changes only its own axis, told apart by the sender.
    void onPositionChange();
    void onSizeChange();

private:
    EntityPointer<HomePillar> m_pillar;
};
