#pragma once

#include "model/IService.h"

class DxfExporter;

// The export service: hands out one-shot DXF exporters.
class IExportManager : public IService
{
public:
    ~IExportManager() override = default;

    // The registered service, or null while none is registered.
    static IExportManager* find();

    // The caller runs exportDxf once and deletes the exporter.
    DxfExporter* createDxfExporter() const;
};
