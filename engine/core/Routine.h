#pragma once
// Routines: resumable tasks written as C++20 coroutines.
//
//   eng::Routine Blink() {
//       for (;;) {
//           lamp->SetActive(!lamp->activeSelf());
//           co_await eng::Seconds{0.5f};             // game time: stops while paused
//       }
//   }
//   StartRoutine(Blink());                            // from a Behaviour
//
// Waits: Seconds (scaled game time), NextFrame, PhysicsStep (after the next physics
// step's callbacks), Until{predicate} (checked once per frame), and another Routine
// (`co_await Child()` runs the child and resumes when it ends).
//
// A routine belongs to the Behaviour that started it and stops when that Behaviour is
// disabled, deactivated or destroyed. A routine runs at once up to its first wait; a wait
// never resumes in the frame it was made. Waits allocate nothing: the wait is recorded in
// the routine's scheduler slot; the routine's frame is allocated once, when it is called.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class RoutineScheduler;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, PhysicsStep, Until };

// What a suspended routine waits for; lives in its scheduler slot.
struct Wait {
    WaitKind kind = WaitKind::None;
    uint64_t madeInFrame = 0;
    double resumeAt = 0.0;       // Seconds: game time to reach
    uint64_t resumeAtStep = 0;   // PhysicsStep: the step after which to resume
    bool (*test)(const void*) = nullptr;  // Until: predicate thunk
    const void* predicate = nullptr;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Wait* wait = nullptr;                      // the slot's wait, shared along a chain
        std::coroutine_handle<>* current = nullptr;  // the slot's innermost running frame
        std::coroutine_handle<> continuation;      // the routine awaiting this one
        std::exception_ptr error;
        bool finished = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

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
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a child in the same slot.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
uint64_t CurrentFrame();
double CurrentGameTime();
uint64_t NextPhysicsStepToWaitFor();
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        *h.promise().wait = Wait{WaitKind::NextFrame, detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        Wait& w = *h.promise().wait;
        w = Wait{WaitKind::Seconds, detail::CurrentFrame()};
        w.resumeAt = detail::CurrentGameTime() + static_cast<double>(seconds);
    }
    void await_resume() const noexcept {}
};

struct PhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        Wait& w = *h.promise().wait;
        w = Wait{WaitKind::PhysicsStep, detail::CurrentFrame()};
        w.resumeAtStep = detail::NextPhysicsStepToWaitFor();
    }
    void await_resume() const noexcept {}
};

template <class Predicate>
struct Until {
    Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        Wait& w = *h.promise().wait;
        w = Wait{WaitKind::Until, detail::CurrentFrame()};
        w.predicate = &predicate;  // the awaiter lives in the suspended frame
        w.test = [](const void* p) { return static_cast<bool>((*static_cast<const Predicate*>(p))()); };
    }
    void await_resume() const noexcept {}
};
template <class Predicate>
Until(Predicate) -> Until<Predicate>;

}  // namespace eng
