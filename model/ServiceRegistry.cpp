#include "model/ServiceRegistry.h"

// Never destroyed: the services live as long as the program, so they stay registered,
// and reachable, through the destruction of statics at exit.
ServiceRegistry& ServiceRegistry::instance()
{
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
