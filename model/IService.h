#pragma once

// Base of every long-lived service that the subsystems reach each other through.
class IService
{
public:
    virtual ~IService() = default;
    virtual void reserved() {}
};
