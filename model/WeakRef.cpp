#include "model/WeakRef.h"

#include "model/WeakRefBase.h"
#include "model/WeakRefCount.h"

WeakRef::WeakRef(const WeakRef& other)
{
    set(other.m_count);
}

WeakRef& WeakRef::operator=(const WeakRef& other)
{
    set(other.m_count);
    return *this;
}

WeakRef::~WeakRef()
{
    reset();
}

void WeakRef::assign(WeakRefBase* object)
{
    set(object ? object->countBlock() : nullptr);
}

void WeakRef::set(WeakRefCount* count)
{
    // Taken first so that setting the record already held never frees it in between.
    if (count)
        ++count->refs;
    if (m_count)
        m_count->release();
    m_count = count;
}

WeakRefBase* WeakRef::get() const
{
    return m_count ? m_count->object : nullptr;
}
