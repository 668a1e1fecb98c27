#pragma once

#include <QString>
#include <QStringList>

// Turns every Qt warning, critical or fatal message into a test failure, unless a
// test declares that it expects one with ExpectedQtMessages.
void installQtMessageGuard();
void recordExpectedQtMessage(const QString& message);

class ExpectedQtMessages
{
public:
    ExpectedQtMessages();
    ~ExpectedQtMessages();
    ExpectedQtMessages(const ExpectedQtMessages&) = delete;
    ExpectedQtMessages& operator=(const ExpectedQtMessages&) = delete;

    const QStringList& messages() const { return m_messages; }

private:
    friend void recordExpectedQtMessage(const QString& message);
    QStringList m_messages;
    ExpectedQtMessages* m_previous;
};
