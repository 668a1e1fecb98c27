/*
 * Blocks the signals of each non-null object passed and remembers it, so the destructor unblocks
 * exactly those; null arguments are skipped.
 */
#include "app/SignalBlocker.h"

#include <QObject>

SignalBlocker::SignalBlocker(QObject* o1, QObject* o2, QObject* o3, QObject* o4, QObject* o5, QObject* o6,
                             QObject* o7, QObject* o8, QObject* o9)
{
    for (QObject* o : {o1, o2, o3, o4, o5, o6, o7, o8, o9}) {
        if (o) {
            m_objects.push_back(o);
            o->blockSignals(true);
        }
    }
}

SignalBlocker::~SignalBlocker()
{
    for (QObject* o : m_objects)
        o->blockSignals(false);
}
