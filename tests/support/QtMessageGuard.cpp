#include "support/QtMessageGuard.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

ExpectedQtMessages* g_expected = nullptr;

void guardMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // The offscreen platform lacks some window-system calls (size hints, raise, cursor
    // position) and says so; that is the test platform talking, not the program.
    const bool platformLimit = message.startsWith(QLatin1String("This plugin does not support "));
    if (type == QtDebugMsg || type == QtInfoMsg || platformLimit) {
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
