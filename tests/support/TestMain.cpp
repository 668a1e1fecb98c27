#include "support/QtMessageGuard.h"
#include "support/TestProgramFolder.h"

#include "app/ClassRegistration.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Offscreen unless the run names a platform (the end-to-end suite runs on X).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program folder defaults to the working folder, and the log goes there: each
    // test process works in a copy of its own, so that processes run side by side share
    // no state file.
    const TestProgramFolder& folder = TestProgramFolder::ofThisProcess();
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "no program folder for the tests: %s\n", qPrintable(folder.error()));
        return 1;
    }
    registerAllClasses();
    installQtMessageGuard();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
