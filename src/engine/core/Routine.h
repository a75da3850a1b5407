#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

// Timed sequences as C++20 coroutines. A routine runs on the main thread inside the frame; each
// co_await says what it waits for: game seconds, real seconds, the next frame, the next fixed
// step, a condition, or another routine to finish.
namespace engine {

struct Wait {
    enum class Kind { None, Frame, FixedStep, GameTime, RealTime, Until, Child };
    Kind kind = Kind::None;
    double until = 0;                // GameTime / RealTime: the clock value to reach
    unsigned long long frame = 0;    // Frame: the frame it was asked in
    std::function<bool()> condition; // Until
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        std::coroutine_handle<promise_type> child;  // the routine this one awaits
        std::coroutine_handle<promise_type> parent; // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // co_await of another routine: it runs at once and this one continues when it is done.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) {
        parent.promise().wait.kind = Wait::Kind::Child;
        parent.promise().child = Release();
        parent.promise().child.promise().parent = parent;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
double GameClock();
double RealClock();
unsigned long long FrameCount();
} // namespace detail

struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {Wait::Kind::GameTime, detail::GameClock() + seconds, 0, {}};
    }
    void await_resume() const noexcept {}
};

struct RealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {Wait::Kind::RealTime, detail::RealClock() + seconds, 0, {}};
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {Wait::Kind::Frame, 0, detail::FrameCount(), {}};
    }
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {Wait::Kind::FixedStep, 0, 0, {}}; }
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = {Wait::Kind::Until, 0, 0, std::move(condition)};
    }
    void await_resume() const noexcept {}
};

} // namespace engine
