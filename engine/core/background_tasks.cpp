#include "engine/core/background_tasks.h"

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
            start_error_ = e.what();
            break;
        }
    }
}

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
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return true;
}

void BackgroundTasks::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void BackgroundTasks::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything queued has run
        auto task = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("background task failed: ") + e.what());
        } catch (...) {
            Log::Error("background task failed");
        }
        lock.lock();
        --running_;
        if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace engine
