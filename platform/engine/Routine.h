// Routines: frame-stepped C++20 coroutines, the engine's answer to timed sequences.
//
//   Routine Blink() {
//       co_await WaitForSeconds{1.0f};      // scaled game time (stops while the time scale is 0)
//       co_await NextFrame{};               // one frame
//       co_await WaitUntil{[&] { return ready; }};
//       co_await OtherRoutine();            // runs a nested routine to its end
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait. Waits are checked by the engine once per frame
// (after Update); WaitForEndOfFrame resumes in the end-of-frame step. A routine belongs to the
// behaviour that started it and is stopped (its frame destroyed) when that behaviour's object is
// hidden or destroyed, so `this` stays valid inside it.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

class Routine;

namespace routine_detail {
struct Promise;
// What a suspended routine waits for. `until` is in the clock its kind names.
struct Wait {
    enum class Kind { None, Scaled, Realtime, EndOfFrame, NextFrame, Until, While, Child } kind = Kind::None;
    double until = 0.0;
    long frame = 0;  // frame of suspension, for NextFrame
    std::function<bool()> condition;
};
struct Promise {
    Wait wait;
    std::coroutine_handle<Promise> child;   // nested routine being awaited
    std::coroutine_handle<Promise> parent;  // who awaits this one
    bool done = false;
    bool failed = false;  // threw: the whole routine is stopped

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<Promise> h) noexcept { h.promise().done = true; }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Each awaitable records its wait; the engine's scheduler decides when to resume.
    struct Suspend {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept {}
    };
    Suspend await_transform(WaitForSeconds w);
    Suspend await_transform(WaitForSecondsRealtime w);
    Suspend await_transform(WaitForEndOfFrame);
    Suspend await_transform(NextFrame);
    Suspend await_transform(WaitUntil w);
    Suspend await_transform(WaitWhile w);
    struct ChildAwaiter {
        std::coroutine_handle<Promise> child;
        bool await_ready() noexcept { return !child || child.done(); }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child);
};
}  // namespace routine_detail

// A not-yet-started routine; StartCoroutine takes it over. Move-only.
class Routine {
public:
    using promise_type = routine_detail::Promise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void Destroy();
    Handle handle_;
};

// Identifies a started routine; IsRunning() is false once it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<bool> running) : running_(std::move(running)) {}
    bool IsRunning() const { return running_ && *running_; }
    const std::shared_ptr<bool>& token() const { return running_; }

private:
    std::shared_ptr<bool> running_;
};
