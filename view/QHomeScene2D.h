#pragma once

#include <QGraphicsScene>

// The plan scene: a 50 m metre grid on the dark background.
class QHomeScene2D : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit QHomeScene2D(QObject* parent = nullptr);

private:
    void addGrid();
};
