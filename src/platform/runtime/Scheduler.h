#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Task.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {

// One started task: its root coroutine, the component that started it and what it waits for.
struct TaskJob {
    Task root;
    Ref<Object> owner;  // the starter
    TaskWait wait;
    bool finished = false;
    bool failed = false;
};

// Runs the main thread's asynchronous steps. A task starts at once and runs to its first wait;
// afterwards the frame loop calls ResumeReady once a frame. A wait is never over in the frame
// it began in, so NextFrame, Wait(0) and Until(true-later) all resume one frame later at the
// earliest. A task is dropped without being resumed once its starter is destroyed, or the object
// that any coroutine of its chain of awaits runs on (see Task).
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void Start(Object& owner, Task task);
    // Drops every task of this owner (none of them resumes again).
    void StopAll(const Object& owner);
    // Resumes, in start order, every task whose wait is over.
    void ResumeReady(uint64_t frame, double time);
    // Drops every task (used when the engine shuts down).
    void Clear();

    size_t pendingCount() const { return jobs_.size(); }

    // The frame and clock time that new waits are measured from.
    void SetNow(uint64_t frame, double time) {
        frame_ = frame;
        time_ = time;
    }
    uint64_t frame() const { return frame_; }
    double time() const { return time_; }

private:
    static bool IsOver(const TaskWait& wait, uint64_t frame, double time);
    static bool IsAbandoned(const TaskJob& job);
    void RemoveFinished();

    std::vector<std::unique_ptr<TaskJob>> jobs_;
    uint64_t frame_ = 0;
    double time_ = 0.0;
    int resumeDepth_ = 0;  // > 0 while a coroutine runs
};

}  // namespace orrin::platform
