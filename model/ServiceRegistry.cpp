#include "model/ServiceRegistry.h"

ServiceRegistry& ServiceRegistry::instance()
{
    // Never destroyed, like the services it names: code that runs during exit still
    // finds them, and they stay reachable to the end.
    static ServiceRegistry* registry = new ServiceRegistry();
    return *registry;
}

void ServiceRegistry::registerService(IService* service, const std::string& name)
{
    m_services.emplace(name, service);
}

IService* ServiceRegistry::getService(const std::string& name) const
{
    auto it = m_services.find(name);
    return it == m_services.end() ? nullptr : it->second;
}
