#include "model/ServiceRegistry.h"

ServiceRegistry& ServiceRegistry::instance()
{
    // Never destroyed, like the services it lists: code that runs at exit may still look
    // them up, and they stay reachable.
    static auto* registry = new ServiceRegistry();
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
