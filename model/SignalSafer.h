/*
 * Guards that tie one signal connection to an owner's lifetime. SignalSafer remembers the signal,
 * a weak reference to the signal's life token and the callback it added, so its destructor can
 * remove the slot only while the signal still exists. SignalConnectionList owns any number of heap
 * guards through their common base and deletes them together.
 */
#pragma once

#include "model/Signal.h"

#include <memory>
#include <vector>

// The virtual destructor lets SignalConnectionList delete guards of any signature through a base
// pointer.
class SignalSaferBase
{
public:
    virtual ~SignalSaferBase() = default;
};

// One connection that is undone when the guard is destroyed. A guard that outlives
// its signal does nothing.
template <typename Signature>
class SignalSafer : public SignalSaferBase
{
public:
    using SignalType = Signal<Signature>;
    using Callback = Delegate<Signature>;

    SignalSafer() = default;
    SignalSafer(const SignalSafer&) = delete;
    SignalSafer& operator=(const SignalSafer&) = delete;
    ~SignalSafer() override { disconnect(); }

    template <typename T, typename Member>
    void connectSafe(SignalType& signal, T* object, Member member)
    {
        attach(signal, Callback(object, member));
    }

    void connectFunction(SignalType& signal, std::function<Signature> function)
    {
        attach(signal, Callback::fromFunction(std::move(function)));
    }

    void disconnect()
    {
        // An empty callback means nothing is attached; an expired token means the signal is gone
        // and m_signal dangles, so it is not touched.
        if (!m_callback.empty() && !m_life.expired())
            m_signal->disconnect(m_callback);
        m_callback = Callback();
        m_signal = nullptr;
    }

private:
    void attach(SignalType& signal, const Callback& callback)
    {
        // A guard holds at most one connection, so attaching again drops the earlier one first.
        disconnect();
        signal.addSlot(callback, 0.5f);
        m_signal = &signal;
        // The token is taken after the slot is added, and from the same signal whose pointer is
        // kept.
        m_life = signal.lifeToken();
        m_callback = callback;
    }

    SignalType* m_signal = nullptr;
    std::weak_ptr<void> m_life;
    Callback m_callback;
};

// An owned list of guards; destroying the list disconnects all of them, in list order.
class SignalConnectionList
{
public:
    SignalConnectionList() = default;
    SignalConnectionList(const SignalConnectionList&) = delete;
    SignalConnectionList& operator=(const SignalConnectionList&) = delete;
    ~SignalConnectionList() { disconnectAll(); }

    template <typename Signature, typename T, typename Member>
    void connect(Signal<Signature>& signal, T* object, Member member)
    {
        // Allocated here and owned by the list, which frees it in disconnectAll.
        auto* safer = new SignalSafer<Signature>();
        safer->connectSafe(signal, object, member);
        m_guards.push_back(safer);
    }

    template <typename Signature, typename Function>
    void connectFunction(Signal<Signature>& signal, Function&& function)
    {
        auto* safer = new SignalSafer<Signature>();
        safer->connectFunction(signal, std::function<Signature>(std::forward<Function>(function)));
        m_guards.push_back(safer);
    }

    void disconnectAll()
    {
        // The list is emptied before any guard is deleted, so a second call finds nothing to free.
        std::vector<SignalSaferBase*> guards;
        guards.swap(m_guards);
        for (SignalSaferBase* g : guards)
            delete g;
    }

private:
    std::vector<SignalSaferBase*> m_guards;
};
