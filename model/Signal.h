#pragma once

#include "model/Delegate.h"

#include <cassert>
#include <memory>
#include <vector>

template <typename Signature>
class Signal;

struct SignalNodeLinks
{
    SignalNodeLinks* next = this;
    SignalNodeLinks* prev = this;
    float priority = 0.5f;
};

template <typename Signature>
struct SignalSlot : SignalNodeLinks
{
    explicit SignalSlot(const Delegate<Signature>& cb) : callback(cb) {}
    Delegate<Signature> callback;
};

// A prioritized multicast callback list. Slots run in ascending priority, equal
// priorities in connection order. While an emission runs, a slot may disconnect
// itself or any other slot, connect slots, emit again, or destroy its receiver:
// a disconnected node is unlinked at once but freed only when the outermost
// emission returns, so no emission ever touches freed memory.
template <typename... Args>
class Signal<void(Args...)>
{
public:
    using Callback = Delegate<void(Args...)>;
    using Slot = SignalSlot<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    ~Signal()
    {
        clear();
        for (Frame* frame : m_frames)
            frame->signalGone = true;
        if (!m_frames.empty())
            m_frames.front()->orphans.swap(m_graveyard);
        freeGraveyard();
    }

    template <typename T, typename U>
    void connect(T* object, void (U::*member)(Args...), float priority = 0.5f)
    {
        addSlot(Callback(object, member), priority);
    }

    // Returns the callback so that the caller can disconnect it later.
    Callback connectFunction(std::function<void(Args...)> function, float priority = 0.5f)
    {
        Callback cb = Callback::fromFunction(std::move(function));
        addSlot(cb, priority);
        return cb;
    }

    void addSlot(const Callback& callback, float priority = 0.5f) { insertSlot(new Slot(callback), priority); }

    template <typename T, typename U>
    void disconnect(T* object, void (U::*member)(Args...))
    {
        disconnect(Callback(object, member));
    }

    // Removes the first node, in ring order, whose callback equals the given one.
    void disconnect(const Callback& callback)
    {
        for (SignalNodeLinks* n = m_head.next; n != &m_head; n = n->next) {
            if (static_cast<Slot*>(n)->callback == callback) {
                unlink(n);
                return;
            }
        }
    }

    template <typename... CallArgs>
    void emit(CallArgs&&... args)
    {
        Frame frame;
        frame.cursor = m_head.next;
        m_frames.push_back(&frame);
        while (frame.cursor != &m_head) {
            Slot* slot = static_cast<Slot*>(frame.cursor);
            frame.cursor = slot->next;
            slot->callback(args...);
            if (frame.signalGone) {
                // The signal died inside the slot; only this frame's own state is valid.
                for (SignalNodeLinks* n : frame.orphans)
                    delete static_cast<Slot*>(n);
                return;
            }
        }
        m_frames.pop_back();
        if (m_frames.empty())
            freeGraveyard();
    }

    void clear()
    {
        while (m_head.next != &m_head)
            unlink(m_head.next);
    }

    // Connects a copy of every slot of this signal to another one, in order, each with its
    // priority. The slots are taken first, so copying a signal onto itself doubles it once.
    void copySlotsTo(Signal& target) const
    {
        std::vector<const Slot*> copies;
        for (const SignalNodeLinks* n = m_head.next; n != &m_head; n = n->next)
            copies.push_back(static_cast<const Slot*>(n));
        for (const Slot* slot : copies)
            target.addSlot(slot->callback, slot->priority);
    }

    bool isEmpty() const { return m_head.next == &m_head; }

    // Guards keep a weak reference to this token to learn whether the signal still exists.
    std::weak_ptr<void> lifeToken() const
    {
        if (!m_life)
            m_life = std::make_shared<char>(0);
        return m_life;
    }

private:
    struct Frame
    {
        SignalNodeLinks* cursor = nullptr;
        bool signalGone = false;
        std::vector<SignalNodeLinks*> orphans;
    };

    void insertSlot(SignalNodeLinks* node, float priority)
    {
        SignalNodeLinks* current = m_head.next;
        while (current != &m_head && priority >= current->priority && current->next != &m_head)
            current = current->next;
        if (current == &m_head || priority >= current->priority) {
            node->prev = current;
            node->next = current->next;
        } else {
            node->prev = current->prev;
            node->next = current;
        }
        node->prev->next = node;
        node->next->prev = node;
        node->priority = priority;
    }

    void unlink(SignalNodeLinks* node)
    {
        for (Frame* frame : m_frames)
            if (frame->cursor == node)
                frame->cursor = node->next;
        node->prev->next = node->next;
        node->next->prev = node->prev;
        if (m_frames.empty())
            delete static_cast<Slot*>(node);
        else
            m_graveyard.push_back(node);
    }

    void freeGraveyard()
    {
        std::vector<SignalNodeLinks*> nodes;
        nodes.swap(m_graveyard);
        for (SignalNodeLinks* n : nodes)
            delete static_cast<Slot*>(n);
    }

    SignalNodeLinks m_head;
    std::vector<Frame*> m_frames;
    std::vector<SignalNodeLinks*> m_graveyard;
    mutable std::shared_ptr<char> m_life;
};
