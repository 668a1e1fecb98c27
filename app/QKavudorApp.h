#pragma once

#include <QApplication>

// The application object; its 50 ms tick runs the deferred-operation queue.
class QKavudorApp : public QApplication
{
    Q_OBJECT

public:
    QKavudorApp(int& argc, char** argv);

public slots:
    void doLastOp();
};
