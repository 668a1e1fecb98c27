#pragma once

class WeakRefBase;
class WeakRefCount;

// A reference that does not keep its object alive and reads null once it is gone.
// Copies hold the record too, so each copy releases only its own share.
class WeakRef
{
public:
    WeakRef() = default;
    WeakRef(const WeakRef& other);
    WeakRef& operator=(const WeakRef& other);
    ~WeakRef();

    void assign(WeakRefBase* object);
    void set(WeakRefCount* count);
    WeakRefBase* get() const;
    void reset() { set(nullptr); }

    template <typename T>
    T* getAs() const { return static_cast<T*>(get()); }

private:
    WeakRefCount* m_count = nullptr;
};
