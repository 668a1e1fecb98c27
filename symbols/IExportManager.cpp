/*
 * Looks up the export service registered under its name, and creates heap-allocated DXF exporters
 * for callers.
 */
#include "symbols/IExportManager.h"

#include "model/ServiceRegistry.h"
#include "symbols/DxfExporter.h"

IExportManager* IExportManager::find()
{
    return findService<IExportManager>("IExportManager");
}

DxfExporter* IExportManager::createDxfExporter() const
{
    return new DxfExporter();
}
