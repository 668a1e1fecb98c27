#pragma once

#include <vector>

class QObject;

// Silences the Qt signals of up to nine objects for one scope. The destructor always
// unblocks, whatever the objects' state was before.
class SignalBlocker
{
public:
    explicit SignalBlocker(QObject* o1 = nullptr, QObject* o2 = nullptr, QObject* o3 = nullptr,
                           QObject* o4 = nullptr, QObject* o5 = nullptr, QObject* o6 = nullptr,
                           QObject* o7 = nullptr, QObject* o8 = nullptr, QObject* o9 = nullptr);
    ~SignalBlocker();
    SignalBlocker(const SignalBlocker&) = delete;
    SignalBlocker& operator=(const SignalBlocker&) = delete;

private:
    std::vector<QObject*> m_objects;
};
