#pragma once
// Resumable routines on C++20 coroutines. A routine is a function returning Routine that waits with
//   co_await waitSeconds(1);   // game time: stands still while the time scale is 0
//   co_await waitFrame();      // the next frame's routine step
//   co_await waitEndOfFrame(); // the end of this frame, after tweens and before destroys
// Components start them (Component::startRoutine); the engine resumes them once a frame.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, Seconds, Frame, EndOfFrame };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the coroutine to the scheduler, which destroys it.
    Handle release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double seconds) { return {{WaitKind::Seconds, seconds}}; }
inline WaitAwaiter waitFrame() { return {{WaitKind::Frame, 0}}; }
inline WaitAwaiter waitEndOfFrame() { return {{WaitKind::EndOfFrame, 0}}; }

}  // namespace engine
