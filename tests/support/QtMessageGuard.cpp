#include "support/QtMessageGuard.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

ExpectedQtMessages* g_expected = nullptr;

void guardMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    if (g_expected) {
        recordExpectedQtMessage(message);
        return;
    }
    ADD_FAILURE() << "Qt message: " << message.toStdString();
}

} // namespace

void recordExpectedQtMessage(const QString& message)
{
    g_expected->m_messages.append(message);
}

void installQtMessageGuard()
{
    qInstallMessageHandler(guardMessage);
}

ExpectedQtMessages::ExpectedQtMessages()
    : m_previous(g_expected)
{
    g_expected = this;
}

ExpectedQtMessages::~ExpectedQtMessages()
{
    g_expected = m_previous;
}
