#pragma once

class HomeEntityBase;

// What the properties panel needs of an entity editor: fill it from an entity,
// which its edits then change. Filling records nothing and changes nothing.
class IPropertyWidget
{
public:
    // The entity is of the editor's type; null leaves the editor without one.
    virtual void setEntity(HomeEntityBase* entity) = 0;

protected:
    ~IPropertyWidget() = default;
};
