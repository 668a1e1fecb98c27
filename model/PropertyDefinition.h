#pragma once

#include <functional>
#include <string>

// Type codes shared by the registry, the XML forms and the undo recorder.
enum PropertyType {
    PropInt = 0,
    PropString = 1,
    PropFloat = 2,
    PropVec2 = 3,
    PropBool = 4,
    PropDouble = 5,
    PropUInt = 6,
    PropColor = 7,
};

// One named, typed field of a registered class. The object handed to address() is
// an EntityBase* for registered classes and the record itself for external ones.
class PropertyDefinition
{
public:
    using Locator = std::function<void*(void*)>;

    PropertyDefinition(std::string name, int type, Locator locator)
        : name(std::move(name)), type(type), m_locator(std::move(locator)) {}

    void* address(void* object) const { return m_locator(object); }

    template <typename T>
    T& valueIn(void* object) const { return *static_cast<T*>(address(object)); }

    std::string name;
    int type;

private:
    Locator m_locator;
};
