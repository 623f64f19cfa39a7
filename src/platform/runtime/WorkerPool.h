#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace orrin::platform {

// The module's worker thread: file writes run here so frames never wait on storage. Jobs run
// one at a time in submission order. The thread starts with the first job, and destruction
// finishes every queued job before it returns, so nothing a host was promised is lost.
class WorkerPool {
public:
    WorkerPool() = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    void Submit(std::function<void()> job);
    // Blocks until every job submitted so far has finished.
    void Drain();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace orrin::platform
