#include "app/QKavudorApp.h"

#include "app/LastOps.h"

#include <QTimer>

// Starts a 50 ms timer, and each of its timeouts runs the deferred-operation queue once.
QKavudorApp::QKavudorApp(int& argc, char** argv) : QApplication(argc, argv)
{
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &QKavudorApp::doLastOp);
    timer->start(50);
}

void QKavudorApp::doLastOp()
{
    runLastOps();
}
