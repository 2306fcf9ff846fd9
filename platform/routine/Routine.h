// Timed routines on C++20 coroutines: the coroutine type, its handle, and the waits it can suspend on.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Scheduler;
struct RoutineRecord;

// The return type of a routine: `Routine Blink() { ...; co_await WaitForSeconds(0.5f); ... }`.
// Start it with Component::StartCoroutine; on its own it does nothing.
class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::exception_ptr exception;
        RoutineRecord* record = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Names a started routine; reads as ended once the routine has finished or was stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
    // Suspends the awaiting routine until this one ends (at once if it already has).
    auto operator co_await() const;
};

// A suspension point polled by the scheduler. Subclass it for any awaitable with a ready test.
class Wait {
public:
    Wait() = default;
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
    virtual ~Wait();

    bool await_ready() { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() {}

    // True when the routine may go on. Polled once per frame, from the frame after the suspension.
    virtual bool Ready() = 0;
    // Waits for the next frame go first in a frame's resumption. Asked once, at the suspension.
    virtual bool IsNextFrame() const { return false; }
    // Ready the moment its condition holds, without waiting for a new frame (the end of another routine).
    // Asked once, at the suspension.
    virtual bool IgnoresFrameStamp() const { return false; }
    // The routine this wait is for, if it waits for one; its end resumes the waiter at once.
    virtual uint64_t AwaitedRoutine() const { return 0; }

private:
    friend class Scheduler;
    RoutineRecord* record_ = nullptr;
    uint64_t frameRegistered_ = 0;
    // IsNextFrame and IgnoresFrameStamp as they answered at the suspension: every frame's poll reads them.
    bool nextFrame_ = false;
    bool ignoresFrameStamp_ = false;
};

class NextFrame final : public Wait {
public:
    bool Ready() override { return true; }
    bool IsNextFrame() const override { return true; }
};

// Game time: stretched by the time scale, stopped at time scale 0.
class WaitForSeconds final : public Wait {
public:
    explicit WaitForSeconds(float seconds);
    bool Ready() override;

private:
    double until_;
};

// Real time: unaffected by the time scale.
class WaitForSecondsRealtime final : public Wait {
public:
    explicit WaitForSecondsRealtime(float seconds);
    bool Ready() override;

private:
    double until_;
};

class WaitUntil final : public Wait {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool Ready() override { return condition_(); }

private:
    std::function<bool()> condition_;
};

class WaitWhile final : public Wait {
public:
    explicit WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool Ready() override { return !condition_(); }

private:
    std::function<bool()> condition_;
};

// Waits for another routine to end; see RoutineHandle::operator co_await.
class WaitForRoutine final : public Wait {
public:
    explicit WaitForRoutine(RoutineHandle routine) : routine_(routine) {}
    bool await_ready();
    bool Ready() override;
    bool IgnoresFrameStamp() const override { return true; }
    uint64_t AwaitedRoutine() const override { return routine_.id; }

private:
    RoutineHandle routine_;
};

inline auto RoutineHandle::operator co_await() const { return WaitForRoutine(*this); }

}  // namespace engine
