/*
 * Runs posted functions on a few worker threads, taking them oldest first from a ring buffer that
 * grows when full. One mutex guards the ring and the counters; wake_ signals work or shutdown, and
 * idle_ signals that nothing is queued or running.
 */
#include "engine/core/background_tasks.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

BackgroundTasks::BackgroundTasks(unsigned workers) {
    if (workers == 0) workers = 1;
    for (unsigned i = 0; i < workers; ++i) {
        try {
            threads_.emplace_back([this] { Run(); });
        } catch (const std::system_error& e) {
            // Keeps the workers that did start. Post fails with this text only if there are none.
            start_error_ = e.what();
            break;
        }
    }
}

// Joining waits for queued tasks as well, since workers leave only once the queue is empty.
BackgroundTasks::~BackgroundTasks() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

BackgroundTasks& BackgroundTasks::Shared() {
    static BackgroundTasks pool(2);
    return pool;
}

bool BackgroundTasks::Post(std::function<void()> task, std::string* error) {
    {
        std::lock_guard lock(mutex_);
        if (threads_.empty() || stopping_) {
            if (error) {
                *error = stopping_ ? "background tasks are shutting down"
                                   : "no worker thread could be started: " + start_error_;
            }
            return false;
        }
        PushTask(std::move(task));
    }
    wake_.notify_one();
    return true;
}

// Must not be called from a task, whose own running count would keep it waiting forever.
void BackgroundTasks::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queued_ == 0 && running_ == 0; });
}

void BackgroundTasks::PushTask(std::function<void()>&& task) {
    // Also true for the first push, when both are 0, giving 8 slots. Later, with 8 full slots and
    // head 6, slots 6, 7, 0 move to 0, 1, 2.
    if (queued_ == ring_.size()) {
        // Full: lay the ring out again oldest first in twice the room.
        std::vector<std::function<void()>> grown(std::max<std::size_t>(8, ring_.size() * 2));
        for (std::size_t i = 0; i < queued_; ++i) grown[i] = std::move(ring_[(head_ + i) % ring_.size()]);
        ring_ = std::move(grown);
        head_ = 0;
    }
    ring_[(head_ + queued_) % ring_.size()] = std::move(task);
    ++queued_;
}

std::function<void()> BackgroundTasks::PopTask() {
    std::function<void()> task = std::move(ring_[head_]);
    // Clears the slot explicitly, as a moved-from function's state is unspecified.
    ring_[head_] = nullptr;
    head_ = (head_ + 1) % ring_.size();
    --queued_;
    return task;
}

void BackgroundTasks::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || queued_ > 0; });
        if (queued_ == 0) return;  // stopping, and everything queued has run
        auto task = PopTask();
        // Counted before unlocking, so WaitIdle cannot see a gap between queued and running.
        ++running_;
        lock.unlock();
        // An exception escaping a thread would end the program.
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("background task failed: ") + e.what());
        } catch (...) {
            Log::Error("background task failed");
        }
        lock.lock();
        --running_;
        if (queued_ == 0 && running_ == 0) idle_.notify_all();
    }
}

}  // namespace engine
