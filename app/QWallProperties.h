#pragma once

#include "app/IPropertyWidget.h"
#include "model/EntityPointer.h"
#include "model/SignalSafer.h"
#include "ui_QWallProperties.h"

#include <QFrame>

#include <string>

class EntityBase;
class HomeWall;

// Edits a wall's thickness, length, load-bearing flag and offset in millimetres.
// A length edit keeps the first end and the direction; walls joined at the second end
// follow it.
class QWallProperties : public QFrame, public IPropertyWidget
{
    Q_OBJECT

public:
    explicit QWallProperties(QWidget* parent = nullptr);

    void setEntity(HomeEntityBase* entity) override;

    // Undo and redo write the wall's fields without its setters: this gives the doors and
    // windows what the setters would have given them.
    void onPropertyChanged(EntityBase* entity, std::string& name);

    Ui_QWallProperties ui;

public slots:
    void onThicknessChange();
    void onLengthChange();
    void onHeavyChange(int state);
    void onOffsetChange();

private:
    EntityPointer<HomeWall> m_wall;
    SignalSafer<void(EntityBase*, std::string&)> m_undoHook;
};
