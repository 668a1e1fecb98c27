#pragma once

class WeakRefCount;

// Base of an object that weak references may point at; they read null after it dies.
class WeakRefBase
{
public:
    WeakRefBase() = default;
    // A copied record pointer would be released twice.
    WeakRefBase(const WeakRefBase&) = delete;
    WeakRefBase& operator=(const WeakRefBase&) = delete;
    virtual ~WeakRefBase();

    // The shared record, created with the object's own reference on first use.
    WeakRefCount* countBlock();

protected:
    void detach();

private:
    WeakRefCount* m_count = nullptr;
};
