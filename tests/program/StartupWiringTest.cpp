/*
 * Checks how startup wires the program's services and tools. createServices must hand out seven
 * services in a fixed order, each under its interface name and of the expected class. The running
 * program's registry must return each of them by that name. A right click on the plan view must
 * then reach the armed wall tool through the deferred queue.
 */
#include "RunningProgram.h"

#include "app/AppStartup.h"
#include "app/LastOps.h"
#include "app/PropertyManager.h"
#include "app/QWallOpWidget.h"
#include "model/AppFiles.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ServiceRegistry.h"
#include "symbols/IExportManager.h"
#include "symbols/ISymbolManager.h"
#include "view/SelectAndModifyHandler.h"
#include "view/CreateWallViewHandler.h"
#include "view/Home2DView.h"
#include "view/IObjectEditor.h"
#include "view/IViewService2D.h"
#include "support/ViewTestSupport.h"

#include <QToolButton>

#include <memory>
#include <typeinfo>

namespace {

using StartupWiringTest = RunningProgram;

// The service's class and the interface name it is registered under, in order.
const std::vector<std::pair<const char*, bool (*)(IService*)>>& expectedServices()
{
    // Each entry pairs the name createServices reports with a check that the service casts to the
    // class that name should carry; for IPropertyManager the check is the concrete
    // PropertyManager.
    static const std::vector<std::pair<const char*, bool (*)(IService*)>> services = {
        {"IViewService2D", [](IService* s) { return dynamic_cast<IViewService2D*>(s) != nullptr; }},
        {"IPropertyManager", [](IService* s) { return dynamic_cast<PropertyManager*>(s) != nullptr; }},
        {"ISymbolManager", [](IService* s) { return dynamic_cast<ISymbolManager*>(s) != nullptr; }},
        {"ICommandManager", [](IService* s) { return dynamic_cast<ICommandManager*>(s) != nullptr; }},
        {"I2DSceneManager", [](IService* s) { return dynamic_cast<I2DSceneManager*>(s) != nullptr; }},
        {"IObjectEditor", [](IService* s) { return dynamic_cast<IObjectEditor*>(s) != nullptr; }},
        {"IExportManager", [](IService* s) { return dynamic_cast<IExportManager*>(s) != nullptr; }},
    };
    return services;
}

TEST_F(StartupWiringTest, TheSevenServicesAreMadeInTheirOrder)
{
    // Each service handed to the callback goes into a unique_ptr, so this test deletes it.
    std::vector<std::pair<std::string, std::unique_ptr<IService>>> made;
    // The symbol library reads the built-in symbols beside the program.
    setAppDirForTest(QStringLiteral(KAVUDOR_SOURCE_DIR "/data"));
    // The callback receives each service with its name, in the order they are made.
    createServices([&made](IService* service, const char* name) { made.emplace_back(name, service); });
    // ASSERT stops on a count mismatch, so the indexed loop below never reads past either list.
    ASSERT_EQ(made.size(), expectedServices().size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].first, expectedServices()[i].first) << i;
        // The message names the reported service, so a wrong class is traced to its entry.
        EXPECT_TRUE(expectedServices()[i].second(made[i].second.get())) << made[i].first;
    }
    // Dropped last made first, as they depend on the earlier ones.
    while (!made.empty())
        made.pop_back();
}

// Unlike the test above, this looks the services up in the fixture's running program, by the same
// names.
TEST_F(StartupWiringTest, TheRunningProgramFindsEachServiceUnderItsName)
{
    for (const auto& [name, isExpectedClass] : expectedServices())
        EXPECT_TRUE(isExpectedClass(ServiceRegistry::instance().getService(name))) << name;
}

// A right click cancels the armed tool on the next tick of the application's queue, and
// the tick after re-arms the select tool.
TEST_F(StartupWiringTest, TheDeferredQueueReachesTheViewsTools)
{
    // The wall button arms the wall tool as handler 1, so the right click below has a tool to
    // cancel.
    ribbon()->form()._btnAddWall->click();
    ASSERT_EQ(IViewService2D::instance()->handler(1), ribbon()->wallTool());
    // Press then release, so the right click is complete.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        auto event = mouseEvent(type, QPointF(300, 200), Qt::RightButton);
        send(view()->viewport(), event.get());
    }
    // The first tick runs what the click queued, and the wall tool is no longer the handler.
    runLastOps();
    EXPECT_NE(IViewService2D::instance()->handler(1), ribbon()->wallTool());
    // The second tick runs what the cancel queued, re-arming the select tool and checking its
    // ribbon button.
    runLastOps();
    EXPECT_EQ(IViewService2D::instance()->handler(1), ribbon()->selectionTool());
    EXPECT_TRUE(ribbon()->form()._btnSelObj->isChecked());
}

} // namespace
