#pragma once
// Every engine object (game objects, components, assets held by handle) derives from Object.
// An Object is registered in a slot table; a Handle names a slot and the generation it held,
// so a handle to a destroyed object reads as empty instead of dangling.
#include <cstdint>
#include <string>

namespace pl {

struct Handle {
    uint32_t index = 0;       // 0 = none
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // The live object a handle names, or nullptr once it is gone.
    static Object* Resolve(Handle h);
    // Number of live objects (for leak checks in tests).
    static size_t LiveCount();

private:
    Handle handle_;
};

// A generation-checked reference. Reads as empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(T& p) { Reset(&p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) { Reset(o.Get()); }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        handle_ = p ? static_cast<const Object*>(p)->handle() : Handle{};
    }
    // The target, or nullptr if unset or destroyed.
    T* Get() const {
        if (!ptr_) return nullptr;
        return Object::Resolve(handle_) ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    Handle handle() const { return handle_; }

private:
    T* ptr_ = nullptr;
    Handle handle_;
};

}  // namespace pl
