#pragma once

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

/// Coroutines start at once, run on the main thread and take their parameters by value.
/// Mind that QCoro's `co_return name;` moves from `name`, also when it is a member: copy a member first.
namespace vocto {

template <typename T = void>
using Task = QCoro::Task<T>;

/// Unwinds a coroutine whose answer can no longer come or is no longer wanted. It is no std::exception, so it passes
/// the handlers that would touch an owner that is gone.
struct Cancelled {};

/// Runs `work` in a later turn of the main event loop. Any thread may call it.
void post(std::function<void()> work);

/// Resumes in a later turn of the main event loop, after the events that wait.
Task<> nextTurn();

/// Lets a task run on with nobody waiting for it. A failure that escapes it is logged.
void detach(Task<> task);

/// The bridge from a callback to a coroutine. Copies share one outcome, and the first to settle it wins. The waiter
/// resumes from the event loop, never inside the callback. When the last copy goes unsettled, it gets `Cancelled`.
template <typename T = void>
class Promise {
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    void resolve(Value value = {}) const
    {
        if (!isSettled()) {
            m_owner->state->value = std::move(value);
            m_owner->state->settle();
        }
    }
    void reject(std::exception_ptr failure) const
    {
        if (!isSettled()) {
            m_owner->state->failure = std::move(failure);
            m_owner->state->settle();
        }
    }
    void reject(std::derived_from<std::exception> auto error) const { reject(std::make_exception_ptr(error)); }

    bool isSettled() const { return m_owner->state->settled; }

    /// The outcome, for one waiter.
    Task<T> task() const { return await(m_owner->state); }

private:
    struct State {
        bool settled = false;
        std::optional<Value> value;
        std::exception_ptr failure;
        std::coroutine_handle<> waiter;

        void settle()
        {
            settled = true;
            if (waiter)
                post([waiter = waiter] { waiter.resume(); });
        }
    };

    struct Owner {
        std::shared_ptr<State> state = std::make_shared<State>();

        ~Owner()
        {
            if (!state->settled)
                state->settle();
        }
    };

    struct Settlement {
        State* state;

        bool await_ready() const { return state->settled; }
        void await_suspend(std::coroutine_handle<> waiter) const { state->waiter = waiter; }
        void await_resume() const {}
    };

    static Task<T> await(std::shared_ptr<State> state)
    {
        co_await Settlement{state.get()};
        if (state->failure)
            std::rethrow_exception(state->failure);
        if (!state->value)
            throw Cancelled{};
        if constexpr (!std::is_void_v<T>)
            co_return std::move(*state->value);
    }

    std::shared_ptr<Owner> m_owner = std::make_shared<Owner>();
};

/// A member that keeps its owner's coroutines from touching the owner once it is gone:
///
///     const auto devices = co_await m_lifetime.guard(client.fetchDevices());
///
/// gives the task's outcome, or `Cancelled` when the owner was destroyed or `renew` was called meanwhile.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    template <typename T>
    Task<T> guard(Task<T> task) const
    {
        return guarded(std::move(task), m_token);
    }

    /// Drops the outcome of everything guarded so far.
    void renew() { m_token = std::make_shared<std::monostate>(); }

private:
    template <typename T>
    static Task<T> guarded(Task<T> task, std::weak_ptr<std::monostate> token)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                if (!token.expired())
                    co_return;
            } else {
                auto value = co_await task;
                if (!token.expired())
                    co_return std::move(value);
            }
        } catch (...) {
            if (!token.expired())
                throw;
        }
        throw Cancelled{};
    }

    std::shared_ptr<std::monostate> m_token = std::make_shared<std::monostate>();
};

/// Settles `promise` with the outcome of `task`.
template <typename T>
Task<> settleWith(Task<T> task, Promise<T> promise)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            promise.resolve();
        } else {
            promise.resolve(co_await task);
        }
    } catch (...) {
        promise.reject(std::current_exception());
    }
}

} // namespace vocto
