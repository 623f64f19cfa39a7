#include "platform/runtime/Scheduler.h"

#include <algorithm>

#include "platform/runtime/Player.h"

namespace orrin::platform {

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Start(Object& owner, Task task) {
    if (!task.valid() || owner.IsDestroyed() || task.handle_.promise().objectGone()) {
        return;
    }
    auto job = std::make_unique<TaskJob>();
    job->owner = Ref<Object>(&owner);
    job->root = std::move(task);
    job->root.handle_.promise().job = job.get();
    TaskJob& started = *job;
    jobs_.push_back(std::move(job));
    // Runs to the first wait now, as the caller expects its first steps to have happened.
    ++resumeDepth_;
    started.root.handle_.resume();
    --resumeDepth_;
    RemoveFinished();
}

void Scheduler::StopAll(const Object& owner) {
    for (auto& job : jobs_) {
        if (job->owner.get() == &owner) {
            job->finished = true;  // removed below, or once the running coroutine suspends
        }
    }
    RemoveFinished();
}

bool Scheduler::IsOver(const TaskWait& wait, uint64_t frame, double time) {
    if (frame <= wait.frame) {
        return false;
    }
    switch (wait.kind) {
        case TaskWait::Kind::NextFrame:
            return true;
        case TaskWait::Kind::Time:
            return time >= wait.wakeTime;
        case TaskWait::Kind::Predicate:
            return wait.predicate();
        case TaskWait::Kind::None:
            return false;
    }
    return false;
}

void Scheduler::ResumeReady(uint64_t frame, double time) {
    SetNow(frame, time);
    ++resumeDepth_;
    // Tasks started while this loop runs have already run to their first wait and are not
    // due before the next frame, so the count taken here is the whole of this frame's work.
    const size_t count = jobs_.size();
    for (size_t i = 0; i < count; ++i) {
        TaskJob& job = *jobs_[i];
        if (job.finished) {
            continue;
        }
        if (IsAbandoned(job)) {
            job.finished = true;  // drop, never resume
            continue;
        }
        if (!IsOver(job.wait, frame, time)) {
            continue;
        }
        job.wait.kind = TaskWait::Kind::None;
        job.wait.resume.resume();
    }
    --resumeDepth_;
    RemoveFinished();
}

bool Scheduler::IsAbandoned(const TaskJob& job) {
    if (!job.owner) {
        return true;
    }
    // Checked before the wait itself: a predicate may read the object it runs on.
    for (Task::Handle step = job.wait.resume; step; step = step.promise().continuation) {
        if (step.promise().objectGone()) {
            return true;
        }
    }
    return false;
}

void Scheduler::RemoveFinished() {
    if (resumeDepth_ > 0) {
        return;  // a coroutine is running: its frame must not be destroyed under it
    }
    jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(),
                               [](const std::unique_ptr<TaskJob>& job) {
                                   return job->finished || job->root.done();
                               }),
                jobs_.end());
}

void Scheduler::Clear() {
    // Destroying a root frame destroys the child tasks it holds, innermost last.
    std::vector<std::unique_ptr<TaskJob>> dropped;
    dropped.swap(jobs_);
    dropped.clear();
}

// --- Task --------------------------------------------------------------------------------------

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.job != nullptr && promise.job->failed) {
        return std::noop_coroutine();  // a failed step takes the steps awaiting it down too
    }
    if (promise.continuation) {
        return promise.continuation;
    }
    if (promise.job != nullptr) {
        promise.job->finished = true;
    }
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    // An escaped exception ends this task (and the tasks awaiting it) but never the module.
    if (job != nullptr) {
        job->failed = true;
        job->finished = true;
    }
    if (Player* player = Player::TryCurrent()) {
        player->LogError("An asynchronous step ended with an unhandled exception.");
    }
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle parent) noexcept {
    TaskJob* job = parent.promise().job;
    if (child.promise().objectGone()) {
        if (job != nullptr) {
            job->finished = true;  // what the parent awaits cannot happen: drop it all
        }
        return std::noop_coroutine();
    }
    child.promise().job = job;
    child.promise().continuation = parent;
    return child;
}

namespace detail {

void Suspend(Task::Handle waiting, TaskWait wait) {
    TaskJob* job = waiting.promise().job;
    Player& player = Player::Current();
    wait.frame = player.scheduler().frame();
    wait.resume = waiting;
    if (job == nullptr) {
        // A task that was never started has nobody to resume it; it stays suspended until
        // its Task object is destroyed.
        player.LogError("A wait was reached in an asynchronous step that was never started.");
        return;
    }
    job->wait = std::move(wait);
}

void SubmitToWorker(std::function<void()> job) {
    Player::Current().workers().Submit(std::move(job));
}

}  // namespace detail

void NextFrameAwaiter::await_suspend(Task::Handle waiting) const {
    // The most common wait by far: set in place, without building a TaskWait.
    TaskJob* job = waiting.promise().job;
    if (job == nullptr) {
        detail::Suspend(waiting, TaskWait{});
        return;
    }
    job->wait.kind = TaskWait::Kind::NextFrame;
    job->wait.frame = Player::Current().scheduler().frame();
    job->wait.resume = waiting;
}

void WaitAwaiter::await_suspend(Task::Handle waiting) const {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Time;
    wait.wakeTime = Player::Current().scheduler().time() + seconds;
    detail::Suspend(waiting, std::move(wait));
}

void UntilAwaiter::await_suspend(Task::Handle waiting) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Predicate;
    wait.predicate = std::move(predicate);
    detail::Suspend(waiting, std::move(wait));
}

}  // namespace orrin::platform
