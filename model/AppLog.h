#pragma once

#include <functional>

// Appends a printf-style trace text (at most 511 bytes) to "appState/log.txt" under the
// program folder as it is at the first call, and sends it with "\r\n" to the debug output.
// Outside text goes through "%s", never as the format.
void appLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Trace output; standard error unless a sink is set (an empty sink restores it).
void debugOutput(const char* text);
void setDebugOutputSink(std::function<void(const char*)> sink);

// Sends Qt's warnings, criticals and fatals (the libraries' own messages among them)
// to the log file as well as standard error, each on a line of its own in the log (the
// program's own texts carry no line ends). Debug and info messages go to standard error only.
void installAppLogMessageHandler();

// Forgets the log path so that the next appLog fixes it again.
void resetAppLogPathForTest();
