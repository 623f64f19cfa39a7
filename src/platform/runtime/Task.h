#pragma once

#include <atomic>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {

class Scheduler;
struct TaskJob;

// An asynchronous step: a C++20 coroutine run by the main-thread scheduler. A Task does nothing
// until it is started (Component::StartCoroutine) or awaited by another Task, which then resumes
// when it finishes. Inside, it waits with:
//   co_await NextFrame();        resumes in the next frame
//   co_await Wait(seconds);      resumes in the first frame at least `seconds` of clock time later
//   co_await Until(predicate);   resumes in the first frame in which predicate() is true
//   co_await OnWorker(job);      runs job() on a worker thread, resumes on the main thread in a
//                                later frame with job()'s result
// Every wait resumes during the frame's coroutine phase, after Update and before LateUpdate.
//
// A coroutine that is a member function of a scene object or a component runs on that object
// (so does one whose first parameter is such an object): it is dropped, never resumed again, once
// that object is destroyed, whichever component started it. So a body may use its own members
// after every wait without checking that its object still exists.
//
// One rule for every coroutine in the module: never build a lambda or a braced temporary that
// owns resources inside a co_await expression — GCC 12 destroys such temporaries twice. Name it
// on the line before. Until and OnWorker refuse the unsafe form at compile time.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        promise_type() = default;
        // The coroutine's parameters, `*this` first for a member function: a first one that is
        // a scene object or component is the object this coroutine runs on.
        template <class First, class... Rest>
        explicit promise_type(First& first, Rest&... /*rest*/) {
            // remove_cvref: GCC deduces the object parameter of a member function as a reference.
            if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<First>>) {
                runsOnObject = true;
                object = Ref<const Object>(&first);
            }
        }

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Whether the object this coroutine runs on has been destroyed (false for one that runs
        // on no object).
        bool objectGone() const { return runsOnObject && !object; }

        TaskJob* job = nullptr;  // the started task this one runs under
        Handle continuation;     // the task awaiting this one, if any
        bool runsOnObject = false;
        Ref<const Object> object;
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a Task runs it as part of the awaiting one (same owner, same fate). When the
    // awaited one runs on an object that is gone, the whole started task is dropped instead.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    friend class Scheduler;
    explicit Task(Handle handle) : handle_(handle) {}
    Handle release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// What a suspended task waits for; the scheduler checks it once a frame.
struct TaskWait {
    enum class Kind { None, NextFrame, Time, Predicate };
    Kind kind = Kind::None;
    uint64_t frame = 0;               // the frame in which the wait began
    double wakeTime = 0.0;            // Kind::Time
    std::function<bool()> predicate;  // Kind::Predicate
    Task::Handle resume;              // the innermost coroutine to resume
};

namespace detail {
// Registers a wait for the job that `waiting` runs under.
void Suspend(Task::Handle waiting, TaskWait wait);
}  // namespace detail

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle waiting) const;
    void await_resume() const noexcept {}
};
inline NextFrameAwaiter NextFrame() {
    return {};
}

struct WaitAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle waiting) const;
    void await_resume() const noexcept {}
};
inline WaitAwaiter Wait(double seconds) {
    return {seconds};
}

struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Task::Handle waiting);
    void await_resume() const noexcept {}
};

namespace detail {
// GCC 12 destroys a closure (or braced temporary) that is materialised inside a co_await
// expression twice. Closures that own something must therefore be named before the co_await
// and passed as lvalues; this check turns the unsafe spelling into a compile error.
template <class F>
inline constexpr bool kSafeInCoAwait =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>;
}  // namespace detail

// `predicate` may be a temporary only when it captures nothing that needs destroying (plain
// references and numbers); otherwise name it first and pass the name.
template <class F>
UntilAwaiter Until(F&& predicate) {
    static_assert(detail::kSafeInCoAwait<F&&>,
                  "name a predicate that owns captures before co_await Until(name)");
    return UntilAwaiter{std::function<bool()>(std::forward<F>(predicate))};
}

namespace detail {
// Hands a job to the current player's worker threads.
void SubmitToWorker(std::function<void()> job);

template <class R>
struct WorkerState {
    std::atomic<bool> finished{false};
    std::optional<R> result;
};
template <>
struct WorkerState<void> {
    std::atomic<bool> finished{false};
};
}  // namespace detail

// Runs `job` on a worker thread and takes it over: a named job is moved from. The job must own
// everything it touches (capture by value or move): the awaiting task may be dropped while the
// job still runs, and the job then finishes alone. The task resumes on the main thread in a
// later frame. Pass a job that owns captures by name (see kSafeInCoAwait):
//     auto write = [bytes = std::move(bytes), path] { return WriteFile(path, bytes); };
//     bool written = co_await OnWorker(write);
template <class F>
struct WorkerAwaiter {
    using Result = std::invoke_result_t<F&>;
    F job;
    std::shared_ptr<detail::WorkerState<Result>> state =
        std::make_shared<detail::WorkerState<Result>>();

    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle waiting) {
        detail::SubmitToWorker([state = state, job = std::move(job)]() mutable {
            if constexpr (std::is_void_v<Result>) {
                job();
            } else {
                state->result.emplace(job());
            }
            state->finished.store(true, std::memory_order_release);
        });
        TaskWait wait;
        wait.kind = TaskWait::Kind::Predicate;
        wait.predicate = [state = state] {
            return state->finished.load(std::memory_order_acquire);
        };
        detail::Suspend(waiting, std::move(wait));
    }
    Result await_resume() {
        if constexpr (!std::is_void_v<Result>) {
            return std::move(*state->result);
        }
    }
};
template <class F>
WorkerAwaiter<std::decay_t<F>> OnWorker(F&& job) {
    static_assert(detail::kSafeInCoAwait<F&&>,
                  "name a job that owns captures before co_await OnWorker(name)");
    return WorkerAwaiter<std::decay_t<F>>{std::move(job)};
}

}  // namespace orrin::platform
