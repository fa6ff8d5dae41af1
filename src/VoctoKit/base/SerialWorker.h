#pragma once

#include "VoctoKit/base/Async.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vocto {

/// One thread that does jobs in order. It starts with the first job, and the destructor finishes those that are
/// queued, so declare it after the members that its jobs use.
class SerialWorker {
public:
    ~SerialWorker();

    /// Runs `job` on the worker; its value or its exception comes back on the main thread.
    template <typename Job, typename Result = std::invoke_result_t<Job&>>
    Task<Result> run(Job job)
    {
        Promise<Result> promise;
        auto task = promise.task();
        // The promise travels by move, so that it is only ever settled and released on the main thread.
        enqueue([job = std::move(job), promise = std::move(promise)]() mutable {
            auto value = std::make_shared<std::optional<typename Promise<Result>::Value>>();
            std::exception_ptr failure;
            try {
                if constexpr (std::is_void_v<Result>) {
                    job();
                    value->emplace();
                } else {
                    value->emplace(job());
                }
            } catch (...) {
                failure = std::current_exception();
            }
            post([promise = std::move(promise), value = std::move(value), failure = std::move(failure)] {
                failure ? promise.reject(failure) : promise.resolve(std::move(**value));
            });
        });
        return task;
    }

    /// Runs `job`, which must not throw, with nobody waiting for it. Any thread may call it.
    void enqueue(std::function<void()> job);

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace vocto
