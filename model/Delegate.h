#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

// A callable with an identity that can be compared, so a connection can be undone by
// naming the (object, member function) it was made from. A delegate made from a plain
// function object gets a fresh identity that only its own copies share.
template <typename Signature>
class Delegate;

template <typename... Args>
class Delegate<void(Args...)>
{
public:
    Delegate() = default;

    // The member may be inherited (its class U a base of T): the identity is the U
    // subobject, so connecting and disconnecting through either type agree.
    template <typename T, typename U>
    Delegate(T* object, void (U::*member)(Args...))
        : Delegate(static_cast<U*>(object), member, 0)
    {
        static_assert(std::is_base_of_v<U, T>, "the member must belong to the object's class or a base of it");
    }

    static Delegate fromFunction(std::function<void(Args...)> function)
    {
        static std::uintptr_t serial = 0;
        Delegate d;
        d.m_call = std::move(function);
        d.m_serial = ++serial;
        return d;
    }

    bool empty() const { return !m_call; }
    void operator()(Args... args) const { m_call(std::forward<Args>(args)...); }

    bool operator==(const Delegate& other) const
    {
        return m_object == other.m_object && m_serial == other.m_serial && sameMemberType(other)
            && std::memcmp(m_member, other.m_member, sizeof(m_member)) == 0;
    }
    bool operator!=(const Delegate& other) const { return !(*this == other); }

    bool isBoundTo(const void* object) const { return m_object == object; }

private:
    template <typename U>
    Delegate(U* object, void (U::*member)(Args...), int)
        : m_call([object, member](Args... args) { (object->*member)(std::forward<Args>(args)...); })
        , m_object(object)
        , m_memberType(&typeid(member))
    {
        static_assert(sizeof(member) <= sizeof(m_member), "member function pointer too large");
        std::memcpy(m_member, &member, sizeof(member));
    }

    // type_info objects are compared by value: shared libraries may each hold a copy.
    bool sameMemberType(const Delegate& other) const
    {
        if (m_memberType == other.m_memberType)
            return true;
        return m_memberType && other.m_memberType && *m_memberType == *other.m_memberType;
    }

    std::function<void(Args...)> m_call;
    const void* m_object = nullptr;
    const std::type_info* m_memberType = nullptr;
    std::uintptr_t m_serial = 0;
    unsigned char m_member[2 * sizeof(void*)] = {};
};
