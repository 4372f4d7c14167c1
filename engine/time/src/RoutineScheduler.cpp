/*
 * Runs coroutines and delayed method calls on behalf of components, holding each owner as a handle
 * that is resolved again before use. Start runs a routine at once up to its first wait; each later
 * Update resumes it when Due says so. Stopping never erases from the list: it only marks entries
 * done, and Update removes them after its loop, so routines may start or stop others while they
 * run. Delayed calls follow the same mark-then-erase pattern.
 */
#include "time/RoutineScheduler.h"

#include <algorithm>

#include "base/Log.h"
#include "scene/Component.h"
#include "time/Time.h"

namespace pl {

RoutineScheduler& RoutineScheduler::Current() {
    static RoutineScheduler s;
    return s;
}

// Returns 0 for an empty routine and for one that ends before its first wait, so a nonzero id
// means there is still something to stop.
RoutineId RoutineScheduler::Start(Component& owner, std::string name, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return 0;
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextId_++;
    e->owner = owner.handle();
    e->name = std::move(name);
    e->root = h;
    e->current = h;
    h.promise().entry = e.get();
    // Each entry is its own heap allocation, so this pointer and the one in the promise survive
    // growth of entries_ when the routine starts others during Resume.
    RoutineEntry* raw = e.get();
    entries_.push_back(std::move(e));
    Resume(*raw);
    return raw->done ? 0 : raw->id;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    e.running = true;
    ++depth_;
    e.current.resume();
    --depth_;
    e.running = false;
    // Finished, or stopped from inside itself while it ran: its frame can go now.
    if (e.root && (e.done || e.root.done())) Finish(e);
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    if (e.running) {
        // Stopped from inside itself: it ends at its next wait, when Resume returns.
        e.done = true;
        return;
    }
    // Only the root frame is destroyed here; current is cleared with it so that no handle to a
    // freed frame remains.
    if (e.root) {
        e.root.destroy();
        e.root = {};
        e.current = {};
    }
    e.done = true;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id && !e->done) {
            // A coroutine must not be destroyed while it executes, so a running one is only marked
            // and Resume frees it once control returns.
            if (e->running) e->done = true;
            else Finish(*e);
        }
}

void RoutineScheduler::StopByName(const Component& owner, const std::string& name) {
    for (auto& e : entries_)
        if (!e->done && e->owner == owner.handle() && e->name == name) {
            if (e->running) e->done = true;
            else Finish(*e);
        }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (!e->done && e->owner == owner.handle()) {
            if (e->running) e->done = true;
            else Finish(*e);
        }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->done;
    return false;
}

bool RoutineScheduler::IsRunning(const Component& owner, const std::string& name) const {
    for (auto& e : entries_)
        if (!e->done && e->owner == owner.handle() && e->name == name) return true;
    return false;
}

// minFrame gates every kind of wait, even one whose time has already come. A predicate wait
// without a predicate counts as due.
bool RoutineScheduler::Due(const RoutineEntry& e) const {
    if (Time::frameCount() < e.minFrame) return false;
    switch (e.kind) {
        case WaitKind::Frame: return true;
        case WaitKind::ScaledTime: return Time::time() >= e.due;
        case WaitKind::RealTime: return Time::unscaledTime() >= e.due;
        case WaitKind::Predicate: return !e.predicate || e.predicate();
    }
    return true;
}

void RoutineScheduler::Update() {
    // The count is fixed up front: routines started during this loop already ran to their first
    // wait and are not polled until the next Update.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.done) continue;
        if (!Object::Resolve(e.owner)) {
            Finish(e);
            continue;
        }
        if (Due(e)) Resume(e);
    }
    std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) { return e->done && !e->root; });

    const float now = Time::time();
    const size_t m = delayed_.size();
    for (size_t i = 0; i < m; ++i) {
        if (delayed_[i].cancelled || now < delayed_[i].due) continue;
        Object* o = Object::Resolve(delayed_[i].owner);
        auto* c = dynamic_cast<Component*>(o);
        if (!c) {
            delayed_[i].cancelled = true;
            continue;
        }
        // Copied because the called method may itself call Invoke, which can reallocate delayed_
        // and leave a reference dangling.
        const std::string method = delayed_[i].method;
        // Rescheduled before the call, so a CancelInvoke made inside the method sticks. The next
        // time counts from the old due time, not from now: due 1.0 with repeat 0.5, run at 1.2, is
        // next due at 1.5, so late frames add no drift.
        if (delayed_[i].repeat > 0) delayed_[i].due += delayed_[i].repeat;
        else delayed_[i].cancelled = true;
        if (!c->InvokeMethod(method)) log::Error("Invoke: '{}' has no method '{}'", c->TypeName(), method);
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
}

void RoutineScheduler::Invoke(Component& owner, std::string method, float delay, float repeatRate) {
    delayed_.push_back({owner.handle(), std::move(method), Time::time() + std::max(0.f, delay), repeatRate});
}

void RoutineScheduler::CancelInvoke(const Component& owner, const std::string& method) {
    for (auto& d : delayed_)
        if (d.owner == owner.handle() && d.method == method) d.cancelled = true;
}

void RoutineScheduler::CancelInvoke(const Component& owner) {
    for (auto& d : delayed_)
        if (d.owner == owner.handle()) d.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component& owner, const std::string& method) const {
    for (auto& d : delayed_)
        if (!d.cancelled && d.owner == owner.handle() && d.method == method) return true;
    return false;
}

// Skips the frame of a routine that is executing right now, as Clear may be called from inside it.
void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e->root && !e->running) {
            e->root.destroy();
            e->root = {};
        }
    std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) { return !e->root; });
    delayed_.clear();
}

size_t RoutineScheduler::routineCount() const {
    size_t c = 0;
    for (auto& e : entries_) c += !e->done;
    return c;
}

}  // namespace pl
