#pragma once

#include "model/IService.h"

#include <map>
#include <string>

// Process-wide map from a service's interface name to the service. It owns nothing.
class ServiceRegistry
{
public:
    static ServiceRegistry& instance();

    // A name already present keeps its first service.
    void registerService(IService* service, const std::string& name);
    // Null for a name never registered.
    IService* getService(const std::string& name) const;

private:
    ServiceRegistry() = default;
    std::map<std::string, IService*> m_services;
};

// The service registered under the interface's own name, cast to it (or null).
template <typename Interface>
Interface* findService(const char* name)
{
    return dynamic_cast<Interface*>(ServiceRegistry::instance().getService(name));
}
