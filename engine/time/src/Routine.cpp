/*
 * Ties coroutine suspension to a RoutineEntry: a wait records there when to resume, and a nested
 * await makes the child the entry's current handle until its end hands control back to the parent.
 */
#include "time/Routine.h"

#include <exception>

#include "base/Log.h"
#include "time/RoutineScheduler.h"
#include "time/Time.h"

namespace pl {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineEntry* e = parent.promise().entry;
    h_.promise().entry = e;
    h_.promise().continuation = parent;
    if (e) e->current = h_;
    return h_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.entry) p.entry->current = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    // With no parent, control returns to whoever resumed this routine.
    return std::noop_coroutine();
}

// Not rethrowing lets the coroutine reach final_suspend, so an awaiting parent continues as if the
// child had finished normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        log::Error("routine ended by an exception: {}", ex.what());
    } catch (...) {
        log::Error("routine ended by an unknown exception");
    }
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    RoutineEntry* e = h.promise().entry;
    if (!e) return;
    e->kind = kind;
    e->minFrame = Time::frameCount() + 1;
    // Waits without a predicate move in an empty function, clearing one left by an earlier wait.
    e->predicate = std::move(predicate);
    switch (kind) {
        // At time() 2.0, Wait(1.0f) sets due to 3.0.
        case WaitKind::ScaledTime: e->due = Time::time() + seconds; break;
        case WaitKind::RealTime: e->due = Time::unscaledTime() + seconds; break;
        default: e->due = 0; break;
    }
}

}  // namespace pl
