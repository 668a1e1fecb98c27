/*
 * Tests the signal library. Signal calls its slots in priority order, lowest value first and in
 * connection order among equals. It must cope with slots that connect, disconnect, clear, emit
 * again or destroy the signal or another receiver while an emission runs. Harness gives each test
 * a signal and a log that emitted() empties first, so its result holds one emission's calls alone.
 * Other tests check Delegate identity, copying slots between signals, and the SignalSafer and
 * SignalConnectionList helpers that disconnect when destroyed.
 */
#include "model/Signal.h"
#include "model/SignalSafer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A receiver whose slot logs its name and then runs an optional action.
struct Receiver
{
    Receiver(Log& log, std::string name) : log(log), name(std::move(name)) {}

    void onEmit(int value)
    {
        // Logs the name plus the value, e.g. "a1", before running the action, so anything the
        // action causes appears after this entry.
        log.push_back(name + std::to_string(value));
        if (action)
            action();
    }
    void other(int) { log.push_back(name + "?"); }

    Log& log;
    std::string name;
    std::function<void()> action;
};

// Receivers connected to one signal, with the log of one emission.
struct Harness
{
    Receiver& make(const std::string& name)
    {
        // Receivers are held by unique_ptr so their addresses stay fixed as the vector grows;
        // slots refer to them by address.
        receivers.push_back(std::make_unique<Receiver>(log, name));
        return *receivers.back();
    }
    Receiver& connected(const std::string& name, float priority = 0.5f)
    {
        Receiver& r = make(name);
        signal.connect(&r, &Receiver::onEmit, priority);
        return r;
    }
    Log emitted(int value = 1)
    {
        log.clear();
        signal.emit(value);
        return log;
    }

    Log log;
    std::vector<std::unique_ptr<Receiver>> receivers;
    Signal<void(int)> signal;
};

struct SignalTest : ::testing::Test, Harness {};

TEST_F(SignalTest, SlotsRunInPriorityThenConnectionOrder)
{
    connected("a");
    connected("b");
    connected("late", 1.0f);
    connected("c");
    connected("early", 0.25f);
    // early (0.25) runs first and late (1.0) last. a, b and c share 0.5 and run as connected, even
    // though late was connected between b and c.
    EXPECT_EQ(emitted(), (Log{"early1", "a1", "b1", "c1", "late1"}));
}

TEST_F(SignalTest, EmptySignalEmitsNothing)
{
    EXPECT_TRUE(signal.isEmpty());
    EXPECT_TRUE(emitted().empty());
}

TEST_F(SignalTest, DisconnectRemovesOneMatchingSlot)
{
    Receiver& a = connected("a");
    connected("b");
    // Now two nodes hold the same object and member: one before b and one after it.
    signal.connect(&a, &Receiver::onEmit);
    signal.disconnect(&a, &Receiver::onEmit);
    EXPECT_EQ(emitted(), (Log{"b1", "a1"})); // the first of the two nodes went
    signal.disconnect(&a, &Receiver::other); // never connected: nothing happens
    signal.disconnect(&a, &Receiver::onEmit);
    EXPECT_EQ(emitted(), (Log{"b1"}));
}

TEST_F(SignalTest, DisconnectMatchesObjectAndMember)
{
    Receiver& a = connected("a");
    Receiver& b = connected("b");
    signal.connect(&a, &Receiver::other);
    // Neither b's onEmit nor a's other matches this pair, so nothing is removed.
    signal.disconnect(&b, &Receiver::other);
    signal.disconnect(&a, &Receiver::onEmit);
    EXPECT_EQ(emitted(), (Log{"b1", "a?"}));
}

TEST_F(SignalTest, SlotDisconnectingItselfDuringEmission)
{
    connected("a");
    Receiver& b = connected("b");
    connected("c");
    b.action = [&] { signal.disconnect(&b, &Receiver::onEmit); };
    // b's slot still finishes after disconnecting itself, and c still runs in the same emission.
    EXPECT_EQ(emitted(), (Log{"a1", "b1", "c1"}));
    EXPECT_EQ(emitted(), (Log{"a1", "c1"}));
}

TEST_F(SignalTest, SlotDisconnectingOthersDuringEmission)
{
    struct Row { const char* name; int victim; Log first; };
    const Row rows[] = {
        {"the next slot is skipped", 2, {"a1", "b1", "d1"}},
        {"a slot further on is skipped", 3, {"a1", "b1", "c1"}},
        {"a slot that already ran needs nothing", 0, {"a1", "b1", "c1", "d1"}},
    };
    for (const Row& row : rows) {
        Harness f;
        // The second emission checks that the victim is gone for good: it expects the full log
        // less the victim's entry.
        Receiver* r[] = {&f.connected("a"), &f.connected("b"), &f.connected("c"), &f.connected("d")};
        Receiver* victim = r[row.victim];
        r[1]->action = [&] { f.signal.disconnect(victim, &Receiver::onEmit); };
        EXPECT_EQ(f.emitted(), row.first) << row.name;
        Log second = {"a1", "b1", "c1", "d1"};
        second.erase(second.begin() + row.victim);
        EXPECT_EQ(f.emitted(), second) << row.name;
    }
}

TEST_F(SignalTest, SlotConnectedDuringEmission)
{
    // b runs at 0.5 and connects n; n runs in the same emission only when it lands
    // behind the slot due next.
    struct Row { const char* name; bool tail; float priority; bool calledNow; };
    // a and b sit at 0.5 and c at 0.75. n at 0.75 lands after c and runs; n at 0.5 lands after b
    // but before c; n at 0.25 lands before a. With no c, n lands after b while b runs.
    const Row rows[] = {
        {"behind the next slot", false, 0.75f, true},
        {"in front of the next slot", false, 0.5f, false},
        {"in front of the running slot", false, 0.25f, false},
        {"behind the last slot while it runs", true, 0.5f, false},
    };
    for (const Row& row : rows) {
        Harness f;
        f.connected("a");
        Receiver& b = f.connected("b");
        if (!row.tail)
            f.connected("c", 0.75f);
        Receiver& n = f.make("n");
        bool done = false;
        b.action = [&] {
            // std::exchange lets the connect happen on the first call only, so the second emission
            // calls n exactly once.
            if (!std::exchange(done, true))
                f.signal.connect(&n, &Receiver::onEmit, row.priority);
        };
        const Log first = f.emitted();
        EXPECT_EQ(std::count(first.begin(), first.end(), "n1"), row.calledNow ? 1 : 0) << row.name;
        const Log second = f.emitted();
        EXPECT_EQ(std::count(second.begin(), second.end(), "n1"), 1) << row.name;
    }
}

TEST_F(SignalTest, NestedEmissionRunsAllSlotsAndOuterContinues)
{
    connected("a");
    Receiver& b = connected("b");
    connected("c");
    int depth = 0;
    b.action = [&] {
        if (++depth == 1)
            signal.emit(2);
    };
    // The nested emission with value 2 runs a, b and c; then the outer one resumes after b with
    // c1.
    EXPECT_EQ(emitted(), (Log{"a1", "b1", "a2", "b2", "c2", "c1"}));
}

TEST_F(SignalTest, SlotDisconnectedInNestedEmissionIsNotCalledByOuter)
{
    connected("a");
    Receiver& b = connected("b");
    Receiver& c = connected("c");
    connected("d");
    bool nested = false;
    b.action = [&] {
        if (!nested) {
            nested = true;
            signal.emit(2);
        }
    };
    // c disconnects itself in the nested emission; the outer one, due to call c next, must skip it
    // and go on to d.
    c.action = [&] { signal.disconnect(&c, &Receiver::onEmit); };
    EXPECT_EQ(emitted(), (Log{"a1", "b1", "a2", "b2", "c2", "d2", "d1"}));
    EXPECT_EQ(emitted(), (Log{"a1", "b1", "d1"}));
}

TEST_F(SignalTest, SlotDeletingItsReceiverWhoseGuardDisconnects)
{
    // The receiver's guard disconnects it from its destructor, inside its own slot.
    struct Guarded
    {
        Guarded(Signal<void(int)>& s, Log& log) : log(log) { safer.connectSafe(s, this, &Guarded::onEmit); }
        void onEmit(int)
        {
            log.push_back("guarded");
            // The receiver deletes itself inside its own slot; its SignalSafer disconnects in the
            // destructor while the emission is still at its node.
            delete this;
        }
        Log& log;
        SignalSafer<void(int)> safer;
    };
    connected("a");
    new Guarded(signal, log);
    connected("c");
    EXPECT_EQ(emitted(), (Log{"a1", "guarded", "c1"}));
    EXPECT_EQ(emitted(), (Log{"a1", "c1"}));
}

TEST_F(SignalTest, SlotDeletingTheNextReceiver)
{
    struct Guarded
    {
        Guarded(Signal<void(int)>& s, Log& log) : log(log) { safer.connectSafe(s, this, &Guarded::onEmit); }
        void onEmit(int) { log.push_back("next"); }
        Log& log;
        SignalSafer<void(int)> safer;
    };
    Receiver& a = connected("a");
    auto* next = new Guarded(signal, log);
    connected("c");
    // a deletes the receiver due next, and its SignalSafer disconnects it, so the emission passes
    // to c and "next" is never logged. std::exchange leaves null behind, so the pointer is never
    // deleted twice.
    a.action = [&] { delete std::exchange(next, nullptr); };
    EXPECT_EQ(emitted(), (Log{"a1", "c1"}));
}

TEST_F(SignalTest, ClearDuringEmissionStopsIt)
{
    Receiver& a = connected("a");
    connected("b");
    a.action = [&] { signal.clear(); };
    EXPECT_EQ(emitted(), (Log{"a1"}));
    EXPECT_TRUE(signal.isEmpty());
}

TEST(SignalLifetimeTest, SignalDestroyedByItsOwnSlot)
{
    Log log;
    auto* signal = new Signal<void(int)>();
    Receiver a(log, "a"), b(log, "b"), c(log, "c");
    signal->connect(&a, &Receiver::onEmit);
    signal->connect(&b, &Receiver::onEmit);
    signal->connect(&c, &Receiver::onEmit);
    // Deleting the signal from b must end the emission: c is not called and the signal is not
    // touched afterwards.
    b.action = [&] { delete signal; };
    signal->emit(1);
    EXPECT_EQ(log, (Log{"a1", "b1"}));
}

TEST(SignalLifetimeTest, SignalDestroyedInsideNestedEmission)
{
    Log log;
    auto* signal = new Signal<void(int)>();
    Receiver a(log, "a"), b(log, "b");
    signal->connect(&a, &Receiver::onEmit);
    signal->connect(&b, &Receiver::onEmit);
    int depth = 0;
    // The nested call deletes the signal; both emissions stop, so b is never called.
    a.action = [&] {
        if (++depth == 1)
            signal->emit(2);
        else
            delete signal;
    };
    signal->emit(1);
    EXPECT_EQ(log, (Log{"a1", "a2"}));
}

TEST_F(SignalTest, FunctionSlotsHaveTheirOwnIdentity)
{
    // Each connectFunction returns its own Callback, the handle later passed to disconnect.
    const auto first = signal.connectFunction([&](int v) { log.push_back("f" + std::to_string(v)); });
    const auto second = signal.connectFunction([&](int v) { log.push_back("g" + std::to_string(v)); });
    EXPECT_NE(first, second);
    signal.disconnect(first);
    EXPECT_EQ(emitted(), (Log{"g1"}));
}

TEST_F(SignalTest, FunctionSlotDisconnectingItself)
{
    // self is captured by reference, so the closure sees the callback assigned after
    // connectFunction returns.
    Signal<void(int)>::Callback self;
    // The closure reads its captures after its own node was disconnected.
    self = signal.connectFunction([&](int) {
        log.push_back("once");
        signal.disconnect(self);
        log.push_back("after");
    });
    connected("b");
    EXPECT_EQ(emitted(), (Log{"once", "after", "b1"}));
    EXPECT_EQ(emitted(), (Log{"b1"}));
}

TEST(DelegateTest, IdentityIsObjectAndMember)
{
    Log log;
    Receiver a(log, "a"), b(log, "b");
    using D = Delegate<void(int)>;
    EXPECT_EQ(D(&a, &Receiver::onEmit), D(&a, &Receiver::onEmit));
    EXPECT_NE(D(&a, &Receiver::onEmit), D(&b, &Receiver::onEmit));
    EXPECT_NE(D(&a, &Receiver::onEmit), D(&a, &Receiver::other));
    const D f = D::fromFunction([](int) {});
    const D copy = f;
    EXPECT_EQ(f, copy);
    // Two function delegates differ even when their lambdas do the same, while a copy equals its
    // source.
    EXPECT_NE(f, D::fromFunction([](int) {}));
    EXPECT_TRUE(D().empty());
}

TEST(DelegateTest, InheritedMemberDisconnectsThroughEitherType)
{
    struct Base
    {
        virtual ~Base() = default;
        void onEmit(int v) { values.push_back(v); }
        std::vector<int> values;
    };
    struct Padding
    {
        virtual ~Padding() = default;
        int pad = 0;
    };
    // Padding comes first, so the Base part of d need not share d's address; the disconnect
    // through a Base pointer must still find the slot connected through &d.
    struct Derived : Padding, Base {};

    Derived d;
    Signal<void(int)> signal;
    signal.connect(&d, &Derived::onEmit);
    signal.emit(1);
    signal.disconnect(static_cast<Base*>(&d), &Base::onEmit);
    signal.emit(2);
    EXPECT_EQ(d.values, std::vector<int>{1});
}

TEST(SignalCopyTest, CopySlotsKeepsPriorities)
{
    Log log;
    Receiver late(log, "late"), a(log, "a"), early(log, "early"), t(log, "t");
    Signal<void(int)> source, target;
    source.connect(&late, &Receiver::onEmit, 1.0f);
    source.connect(&a, &Receiver::onEmit);
    source.connect(&early, &Receiver::onEmit, 0.25f);
    target.connect(&t, &Receiver::onEmit);

    source.copySlotsTo(target);
    target.emit(1);
    // Copies go in by their own priority: early before t, and a, at the same default as t, after
    // it, as if connected later.
    EXPECT_EQ(log, (Log{"early1", "t1", "a1", "late1"}));

    // The copies are independent nodes with the same identity.
    log.clear();
    // The copies run on after the source is cleared, and the disconnect removes only the target's
    // copy of a.
    source.clear();
    target.disconnect(&a, &Receiver::onEmit);
    target.emit(2);
    EXPECT_EQ(log, (Log{"early2", "t2", "late2"}));
}

TEST(SignalCopyTest, CopyOntoItselfDoublesOnce)
{
    Log log;
    Receiver a(log, "a"), b(log, "b");
    Signal<void(int)> signal;
    signal.connect(&a, &Receiver::onEmit, 0.25f);
    signal.connect(&b, &Receiver::onEmit, 1.0f);
    // Only the slots present when copying starts are copied, so the call ends with each slot
    // twice, each copy after its original of equal priority.
    signal.copySlotsTo(signal);
    signal.emit(1);
    EXPECT_EQ(log, (Log{"a1", "a1", "b1", "b1"}));
}

TEST(SignalSaferTest, DisconnectsOnDestructionAndOutlivesItsSignal)
{
    Log log;
    Receiver a(log, "a");
    auto signal = std::make_unique<Signal<void(int)>>();
    {
        SignalSafer<void(int)> safer;
        safer.connectSafe(*signal, &a, &Receiver::onEmit);
        signal->emit(1);
    }
    // The safer left scope before this emission, so a is called for the first one only.
    signal->emit(2);
    EXPECT_EQ(log, (Log{"a1"}));

    auto outliving = std::make_unique<SignalSafer<void(int)>>();
    outliving->connectSafe(*signal, &a, &Receiver::onEmit);
    signal.reset();
    outliving.reset(); // the signal is gone: nothing to touch
}

TEST(SignalConnectionListTest, DeletingTheListDisconnectsEverySignalType)
{
    Log log;
    Receiver a(log, "a");
    Signal<void(int)> ints;
    Signal<void(const std::string&, double)> pairs;
    Signal<void()> plain;
    auto list = std::make_unique<SignalConnectionList>();
    list->connect(ints, &a, &Receiver::onEmit);
    // One list holds connections to signals of three signatures, member and function slots alike.
    list->connectFunction(pairs, [&](const std::string& s, double d) { log.push_back(s + std::to_string(int(d))); });
    list->connectFunction(plain, [&] { log.push_back("plain"); });
    ints.emit(1);
    pairs.emit(std::string("p"), 2.0);
    plain.emit();
    EXPECT_EQ(log, (Log{"a1", "p2", "plain"}));

    // Destroying the list disconnects every connection it made and leaves each signal with no
    // slots.
    list.reset();
    log.clear();
    ints.emit(1);
    pairs.emit(std::string("p"), 2.0);
    plain.emit();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ints.isEmpty());
    EXPECT_TRUE(pairs.isEmpty());
    EXPECT_TRUE(plain.isEmpty());
}

TEST(SignalConnectionListTest, ListOutlivingSomeSignals)
{
    Log log;
    Receiver a(log, "a");
    Signal<void(int)> kept;
    auto dying = std::make_unique<Signal<void(int)>>();
    SignalConnectionList list;
    list.connect(*dying, &a, &Receiver::onEmit);
    list.connect(kept, &a, &Receiver::onEmit);
    dying.reset();
    // disconnectAll must pass over the connection whose signal is already gone and still remove
    // the one on kept.
    list.disconnectAll();
    kept.emit(1);
    EXPECT_TRUE(log.empty());
}

} // namespace
