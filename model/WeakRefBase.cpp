/*
 * The shared record is created lazily. When the object dies, its pointer is cleared and the
 * object's share released, so WeakRefs read null.
 */
#include "model/WeakRefBase.h"

#include "model/WeakRefCount.h"

WeakRefBase::~WeakRefBase()
{
    detach();
}

WeakRefCount* WeakRefBase::countBlock()
{
    if (!m_count) {
        m_count = new WeakRefCount(this);
        m_count->refs = 1;
    }
    return m_count;
}

void WeakRefBase::detach()
{
    if (!m_count)
        return;
    m_count->object = nullptr;
    m_count->release();
    m_count = nullptr;
}
