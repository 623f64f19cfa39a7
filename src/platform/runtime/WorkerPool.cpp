#include "platform/runtime/WorkerPool.h"

namespace orrin::platform {

WorkerPool::WorkerPool() : head_(new Node), tail_(head_) {}

WorkerPool::~WorkerPool() {
    if (thread_.joinable()) {
        stopping_.store(true, std::memory_order_seq_cst);
        { std::lock_guard lock(mutex_); }
        wake_.notify_all();
        thread_.join();
    }
    while (Node* next = head_->next.load(std::memory_order_acquire)) {
        delete head_;  // jobs never run: only possible when the thread never started
        head_ = next;
    }
    delete head_;
}

void WorkerPool::Submit(std::function<void()> job) {
    Node* node = new Node;
    node->job = std::move(job);
    submitted_.fetch_add(1, std::memory_order_relaxed);
    tail_->next.store(node, std::memory_order_seq_cst);
    tail_ = node;
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Run(); });
    } else if (waitForEachJob_ || sleeping_.load(std::memory_order_seq_cst)) {
        // A polling worker finds the job by itself; only a sleeping one needs the wake-up, or a
        // polling one when this thread is about to wait for the job anyway.
        { std::lock_guard lock(mutex_); }
        wake_.notify_one();
    }
    if (waitForEachJob_) {
        Drain();
    }
}

void WorkerPool::Drain() {
    const uint64_t target = submitted_.load(std::memory_order_relaxed);
    if (completed_.load(std::memory_order_acquire) >= target) {
        return;  // the common case of a frame that queued nothing: no lock
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return completed_.load(std::memory_order_acquire) >= target; });
}

void WorkerPool::Run() {
    auto lastJob = std::chrono::steady_clock::now();
    for (;;) {
        if (HasQueuedJob()) {
            RunNextJob();
            lastJob = std::chrono::steady_clock::now();
            continue;
        }
        if (stopping_.load(std::memory_order_seq_cst)) {
            return;  // stopping, and every queued job has run
        }
        if (std::chrono::steady_clock::now() - lastJob < kPollWindow) {
            PollPause();
        } else {
            SleepUntilWoken();
        }
    }
}

void WorkerPool::RunNextJob() {
    Node* next = head_->next.load(std::memory_order_acquire);
    delete head_;
    head_ = next;
    std::function<void()> job = std::move(next->job);
    try {
        job();
    } catch (...) {
        // A job reports its own failures; an escaped exception must not end the process.
    }
    job = nullptr;  // what the job owned is freed before anyone is told it is done
    completed_.fetch_add(1, std::memory_order_release);
    { std::lock_guard lock(mutex_); }
    idle_.notify_all();
}

void WorkerPool::PollPause() {
    if (!waitForEachJob_) {
        std::this_thread::sleep_for(kPollInterval);
        return;
    }
    // The frame thread waits for each job it hands over, so it wakes the worker at once rather
    // than leave it to the next poll: the lock is taken only by the waiting side then.
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, kPollInterval,
                   [this] { return HasQueuedJob() || stopping_.load(std::memory_order_seq_cst); });
}

void WorkerPool::SleepUntilWoken() {
    std::unique_lock lock(mutex_);
    sleeping_.store(true, std::memory_order_seq_cst);
    wake_.wait(lock,
               [this] { return HasQueuedJob() || stopping_.load(std::memory_order_seq_cst); });
    sleeping_.store(false, std::memory_order_seq_cst);
}

}  // namespace orrin::platform
