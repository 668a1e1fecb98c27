#pragma once

class WeakRefBase;

// The record shared by an object and its weak references. It outlives the object
// while any reference holds it; `object` reads null once the object is gone.
class WeakRefCount
{
public:
    explicit WeakRefCount(WeakRefBase* target) : object(target) {}
    WeakRefCount(const WeakRefCount&) = delete;
    WeakRefCount& operator=(const WeakRefCount&) = delete;

    // Drops one holder; the record deletes itself with the last.
    void release();

    WeakRefBase* object;
    int refs = 0;
};
