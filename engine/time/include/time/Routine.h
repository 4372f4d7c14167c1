#pragma once
// Routines: C++20 coroutines that read like step lists.
//   Routine GameManager::WaitShowSuccessPanel() {
//       co_await Wait(1.0f);          // scaled seconds (time scale 0 holds it)
//       co_await NextFrame();
//       co_await WaitRealtime(0.5f);  // real seconds
//       co_await WaitUntil([&] { return ready; });
//       co_await OtherRoutine();      // runs a nested routine to its end
//   }
// A Routine does nothing until started on a Behaviour (StartRoutine), which runs it at once up
// to its first wait; the scheduler resumes it after the Update pass of the frame its wait ends.
#include <coroutine>
#include <functional>

namespace pl {

struct RoutineEntry;

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Nested await: runs this routine inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

// What a routine waits for.
enum class WaitKind { Frame, ScaledTime, RealTime, Predicate };

struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(float scaledSeconds) { return {WaitKind::ScaledTime, scaledSeconds, {}}; }
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealTime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::Frame, 0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> pred) { return {WaitKind::Predicate, 0, std::move(pred)}; }
inline WaitAwaiter WaitWhile(std::function<bool()> pred) {
    return {WaitKind::Predicate, 0, [p = std::move(pred)] { return !p(); }};
}

}  // namespace pl
