#pragma once
// Timed sequences as C++20 coroutines. A behaviour starts one with
// startRoutine(someCoroutine()); it runs until its first wait within that
// call, and the engine resumes it on the main thread between frames:
//
//   engine::Routine Car::shiftUp() {
//       co_await engine::WaitForSeconds{0.2f};   // scaled game time
//       gear++;
//   }
//
// Waits: WaitForSeconds (scaled game time: the time scale applies, 0 holds
// it), WaitUntil (a condition polled once per frame), WaitForEndOfFrame,
// NextFrame, and another Routine (runs it to its end, then continues).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/routine_frames.hpp"

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitForEndOfFrame {};
struct NextFrame {};

class Routine {
public:
    enum class WaitKind { None, Seconds, Until, EndOfFrame, NextFrame, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;             // scaled game time, for Seconds
        std::function<bool()> condition;   // for Until
        std::coroutine_handle<promise_type> child;  // for Child
        std::coroutine_handle<> continuation;       // the routine awaiting this one
        std::exception_ptr error;
        /// Set by the scheduler before every resume: the current scaled game time.
        const double* clock = nullptr;

        // Frames are kept and reused: starting a sequence allocates nothing once one of its size has ended.
        static void* operator new(std::size_t bytes) { return routine_frames::allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { routine_frames::release(frame, bytes); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Transfer {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto next = h.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Transfer{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w) {
            wait = WaitKind::Seconds;
            resumeAt = (clock ? *clock : 0.0) + static_cast<double>(w.seconds);
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = WaitKind::Until;
            condition = std::move(w.condition);
            return {};
        }
        std::suspend_always await_transform(WaitForEndOfFrame) {
            wait = WaitKind::EndOfFrame;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            wait = WaitKind::NextFrame;
            return {};
        }
        auto await_transform(Routine&& childRoutine) {
            struct AwaitChild {
                std::coroutine_handle<promise_type> child;
                promise_type* parent;
                bool await_ready() const noexcept { return !child || child.done(); }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    child.promise().continuation = h;
                    child.promise().clock = parent->clock;
                    parent->wait = WaitKind::Child;
                    parent->child = child;
                    return child;
                }
                void await_resume() {
                    parent->wait = WaitKind::None;
                    parent->child = nullptr;
                    std::exception_ptr error = child ? child.promise().error : nullptr;
                    if (child) child.destroy();
                    if (error) std::rethrow_exception(error);
                }
            };
            return AwaitChild{std::exchange(childRoutine.m_handle, nullptr), this};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> release() { return std::exchange(m_handle, nullptr); }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    void reset() {
        if (m_handle) m_handle.destroy();
        m_handle = nullptr;
    }
    std::coroutine_handle<promise_type> m_handle;
};

/// Names a started routine so that it can be stopped. Ids are never reused.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
