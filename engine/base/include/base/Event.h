#pragma once
// Multicast event. Handlers are raised synchronously in the order added; a handler may add or
// remove handlers (itself included) while the event is raised: removed ones are skipped, added
// ones first run on the next raise.
#include <cstdint>
#include <functional>
#include <vector>

namespace pl {

template <class Sig>
class Event;

template <class... Args>
class Event<void(Args...)> {
public:
    using Fn = std::function<void(Args...)>;

    // Adds a member handler; the pair (obj, method) identifies it for Remove.
    template <class C>
    void Add(C* obj, void (C::*method)(Args...)) {
        Insert(obj, MethodKey(method), [obj, method](Args... a) { (obj->*method)(a...); });
    }
    template <class C>
    void Remove(C* obj, void (C::*method)(Args...)) { Erase(obj, MethodKey(method)); }

    // Adds a free handler identified by an owner token (any pointer) for RemoveAll(owner).
    void Add(const void* owner, Fn fn) { Insert(owner, 0, std::move(fn)); }
    // Removes every handler registered with this owner.
    void RemoveAll(const void* owner) {
        for (auto& e : entries_)
            if (e.owner == owner) e.alive = false;
        Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].alive) {
                Fn fn = entries_[i].fn;  // copy: the vector may grow during the call
                fn(args...);
            }
        }
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const {
        size_t c = 0;
        for (auto& e : entries_) c += e.alive;
        return c;
    }
    void Clear() {
        for (auto& e : entries_) e.alive = false;
        Compact();
    }

private:
    struct Entry {
        const void* owner;
        uintptr_t key;
        Fn fn;
        bool alive;
    };
    template <class M>
    static uintptr_t MethodKey(M method) {
        // Member pointers are not hashable; their bytes identify them.
        uintptr_t k = 1469598103934665603ull;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&method);
        for (size_t i = 0; i < sizeof(M); ++i) k = (k ^ p[i]) * 1099511628211ull;
        return k | 1;
    }
    void Insert(const void* owner, uintptr_t key, Fn fn) {
        entries_.push_back({owner, key, std::move(fn), true});
    }
    void Erase(const void* owner, uintptr_t key) {
        for (auto& e : entries_)
            if (e.alive && e.owner == owner && e.key == key) { e.alive = false; break; }
        Compact();
    }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
};

}  // namespace pl
