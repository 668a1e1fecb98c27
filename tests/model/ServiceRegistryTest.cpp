/*
 * Tests the process-wide ServiceRegistry: a single instance, the first registration under a name
 * kept, and null for an unknown name or for an interface the service does not implement.
 */
#include "model/ServiceRegistry.h"

#include <gtest/gtest.h>

namespace {

struct IFirstTestService : IService {};
struct ISecondTestService : IService {};
struct FirstTestService : IFirstTestService {};

TEST(ServiceRegistryTest, OneRegistryForTheProcess)
{
    EXPECT_EQ(&ServiceRegistry::instance(), &ServiceRegistry::instance());
}

TEST(ServiceRegistryTest, FirstRegistrationUnderANameWins)
{
    // Static, so the pointers the registry keeps stay valid for the whole binary; each name
    // carries the test's name so it cannot meet other registrations.
    static FirstTestService first;
    static FirstTestService second;
    ServiceRegistry::instance().registerService(&first, "ServiceRegistryTest.first");
    ServiceRegistry::instance().registerService(&second, "ServiceRegistryTest.first");
    EXPECT_EQ(ServiceRegistry::instance().getService("ServiceRegistryTest.first"), &first);
    EXPECT_EQ(findService<IFirstTestService>("ServiceRegistryTest.first"), &first);
}

TEST(ServiceRegistryTest, UnknownNameOrWrongInterfaceGivesNull)
{
    static FirstTestService service;
    ServiceRegistry::instance().registerService(&service, "ServiceRegistryTest.typed");
    EXPECT_EQ(ServiceRegistry::instance().getService("ServiceRegistryTest.never"), nullptr);
    EXPECT_EQ(findService<IFirstTestService>("ServiceRegistryTest.never"), nullptr);
    EXPECT_EQ(findService<ISecondTestService>("ServiceRegistryTest.typed"), nullptr);
}

} // namespace
