/*
 * Finds the properties panel service and keeps the first non-null lookup for later calls.
 */
#include "model/IPropertyManager.h"

#include "model/ServiceRegistry.h"

IPropertyManager* IPropertyManager::find()
{
    static IPropertyManager* service = nullptr;
    if (!service)
        service = findService<IPropertyManager>("IPropertyManager");
    return service;
}
