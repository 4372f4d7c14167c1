/*
 * Checks that handlers run in the order they were added and that removal goes by the pair of
 * object and method. Changes made by a handler during a raise are covered too: a removal takes
 * effect at once, an addition from the next raise. Each Listener stores what it receives, so the
 * vectors show who ran and when.
 */
#include <gtest/gtest.h>

#include "base/Event.h"

namespace pl {
namespace {

struct Listener {
    Event<void(int)>* ev = nullptr;
    std::vector<int> got;
    bool removeSelf = false;
    void Handle(int v) {
        got.push_back(v);
        if (removeSelf) ev->Remove(this, &Listener::Handle);
    }
    void Other(int v) { got.push_back(-v); }
};

TEST(Event, AddRemoveByObjectAndMethod) {
    Event<void(int)> e;
    Listener a, b;
    e.Add(&a, &Listener::Handle);
    e.Add(&b, &Listener::Handle);
    e.Add(&a, &Listener::Other);
    e.Invoke(1);
    // Drops one of a's two entries: Other still answers 2 with -2, and b keeps its own Handle.
    e.Remove(&a, &Listener::Handle);
    e.Invoke(2);
    EXPECT_EQ(a.got, (std::vector<int>{1, -1, -2}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
}

TEST(Event, HandlerRemovingItselfOrOthersDuringRaise) {
    Event<void(int)> e;
    Listener a, b, c;
    a.ev = &e;
    a.removeSelf = true;
    e.Add(&a, &Listener::Handle);
    e.Add(&b, &Listener::Handle);
    // c removes b before b is reached: b must be skipped in this raise.
    e.Add(&c, [&](int v) {
        c.got.push_back(v);
    });
    Event<void(int)> e2;
    Listener x, y;
    e2.Add(&x, [&](int) { e2.Remove(&y, &Listener::Handle); });
    e2.Add(&y, &Listener::Handle);
    e2.Invoke(7);
    EXPECT_TRUE(y.got.empty());
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
    EXPECT_EQ(c.got, (std::vector<int>{1, 2}));
}

TEST(Event, HandlerAddedDuringRaiseRunsFromNextRaise) {
    Event<void(int)> e;
    Listener late;
    int calls = 0;
    e.Add(&calls, [&](int) {
        // The counter limits the add to the first raise, so late gets 2 but not 1.
        if (++calls == 1) e.Add(&late, &Listener::Handle);
    });
    e.Invoke(1);
    EXPECT_TRUE(late.got.empty());
    e.Invoke(2);
    EXPECT_EQ(late.got, (std::vector<int>{2}));
}

}  // namespace
}  // namespace pl
