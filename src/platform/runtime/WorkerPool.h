#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace orrin::platform {

// The module's worker thread: file writes run here so frames never wait on storage. Jobs run
// one at a time in submission order. The thread starts with the first job, and destruction
// finishes every queued job before it returns, so nothing a host was promised is lost.
//
// The frame thread hands a job over without taking a lock the worker may hold: on virtualised
// and busy devices the worker can be descheduled while holding one, and the frame would wait
// milliseconds for it. Jobs travel through a single-producer queue; for kPollWindow after its
// last job the worker looks for new ones every kPollInterval, then sleeps until woken (only that
// wake-up takes the lock, once per idle spell). When the frame waits for each job anyway, it
// wakes a polling worker too instead of waiting out the poll.
//
// Submit and Drain are for the one thread that drives the engine.
class WorkerPool {
public:
    static constexpr std::chrono::milliseconds kPollInterval{5};
    static constexpr std::chrono::seconds kPollWindow{5};

    WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    void Submit(std::function<void()> job);
    // When set, Submit returns only once its job has finished: the job still runs on the worker,
    // but whatever waits for it sees it done at a point fixed by the code, never by the clock.
    void SetWaitForEachJob(bool wait) { waitForEachJob_ = wait; }
    // Blocks until every job submitted so far has finished.
    void Drain();

private:
    struct Node {
        std::function<void()> job;
        std::atomic<Node*> next{nullptr};
    };

    void Run();
    bool HasQueuedJob() const { return head_->next.load(std::memory_order_seq_cst) != nullptr; }
    void RunNextJob();
    void PollPause();
    void SleepUntilWoken();

    Node* head_;  // the consumed end (the worker's); a spent node whose next is the next job
    Node* tail_;  // the producing end (the frame thread's)
    std::atomic<uint64_t> submitted_{0};
    std::atomic<uint64_t> completed_{0};
    std::atomic<bool> sleeping_{false};
    std::atomic<bool> stopping_{false};
    bool waitForEachJob_ = false;

    std::mutex mutex_;  // only for sleeping and for Drain's wait
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::thread thread_;
};

}  // namespace orrin::platform
