// A small pool of worker threads for work that must leave the main thread (save writes).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Runs posted tasks in posting order on a few workers. The destructor finishes every task
// already queued, then joins, so a save posted just before quitting still reaches the disk.
// Not fork-safe: a forked child must not post to a pool created by its parent.
class BackgroundTasks {
public:
    explicit BackgroundTasks(unsigned workers = 2);
    ~BackgroundTasks();
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    // The process-wide pool, created on first use.
    static BackgroundTasks& Shared();

    // Queues a task. False (with the reason in *error) when no worker could be started
    // or the pool is shutting down; the task is then not run.
    bool Post(std::function<void()> task, std::string* error = nullptr);

    // Blocks until the queue is empty and no task is running.
    void WaitIdle();

private:
    void Run();
    // The queue: a ring over kept slots (a moved-from function keeps no storage), doubled when
    // full, so a steady stream of posts makes no storage of the queue's own.
    void PushTask(std::function<void()>&& task);
    std::function<void()> PopTask();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<std::function<void()>> ring_;
    std::size_t head_ = 0;   // the oldest queued task's slot
    std::size_t queued_ = 0;
    std::vector<std::thread> threads_;
    std::string start_error_;
    std::size_t running_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
