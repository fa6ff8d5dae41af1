#include "VoctoDesktop/pulse/PulseConnection.h"

#include "VoctoKit/data/ResourceBundle.h"
#include "VoctoKit/service/VoctoError.h"

#include <pulse/rtclock.h>

namespace vocto {

namespace {

using namespace std::chrono_literals;

/// Long enough for a busy server, short enough that a hung one does not hold the dictation.
constexpr auto answerLimit = 3s;

struct Expiry {
    pa_threaded_mainloop* loop;
    bool expired = false;
};

} // namespace

QString soundServerFailure(int error)
{
    if (error == PA_ERR_ACCESS)
        return ResourceBundle::localized("Microphone permission denied");
    return ResourceBundle::localized(
        "Could not reach the sound server (%1). Start PipeWire or PulseAudio, then try again.")
        .arg(QString::fromUtf8(pa_strerror(error)));
}

PulseConnection::PulseConnection()
    : m_loop(pa_threaded_mainloop_new())
{
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Vocto");
    pa_context_set_state_callback(m_context, changed, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        const auto failure = soundServerFailure(pa_context_errno(m_context));
        pa_context_unref(m_context);
        pa_threaded_mainloop_free(m_loop);
        throw VoctoError::recordingFailed(failure);
    }
    pa_threaded_mainloop_start(m_loop);
    std::optional<QString> failure;
    {
        const Lock lock(*this);
        const auto settled = [&] {
            const auto state = pa_context_get_state(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        };
        if (!waitFor(settled, answerLimit))
            failure = "The sound server does not answer";
        else if (!isReady())
            failure = soundServerFailure(pa_context_errno(m_context));
    }
    if (failure) {
        // The destructor does not run for a constructor that throws.
        release();
        throw VoctoError::recordingFailed(*failure);
    }
}

void PulseConnection::changed(pa_context* context, void* connection)
{
    auto& self = *static_cast<PulseConnection*>(connection);
    self.wake();
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)) && self.m_lost)
        self.m_lost();
}

PulseConnection::~PulseConnection()
{
    release();
}

void PulseConnection::release()
{
    {
        const Lock lock(*this);
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
    }
    pa_threaded_mainloop_stop(m_loop);
    pa_context_unref(m_context);
    pa_threaded_mainloop_free(m_loop);
}

PulseConnection::Lock::Lock(const PulseConnection& connection)
    : m_loop(connection.m_loop)
{
    pa_threaded_mainloop_lock(m_loop);
}

PulseConnection::Lock::~Lock()
{
    pa_threaded_mainloop_unlock(m_loop);
}

bool PulseConnection::isReady() const
{
    return pa_context_get_state(m_context) == PA_CONTEXT_READY;
}

QString PulseConnection::lastError() const
{
    return QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
}

bool PulseConnection::waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    Expiry expiry{m_loop};
    const auto due = pa_rtclock_now() + pa_usec_t(std::chrono::microseconds(limit).count());
    auto* timer = pa_context_rttime_new(
        m_context, due,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
            auto* expiry = static_cast<Expiry*>(data);
            expiry->expired = true;
            pa_threaded_mainloop_signal(expiry->loop, 0);
        },
        &expiry);
    while (!done() && !expiry.expired)
        pa_threaded_mainloop_wait(m_loop);
    pa_threaded_mainloop_get_api(m_loop)->time_free(timer);
    return done();
}

bool PulseConnection::complete(pa_operation* operation)
{
    if (!operation)
        return false;
    const bool ended = waitFor([&] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; }, answerLimit);
    pa_operation_cancel(operation);
    pa_operation_unref(operation);
    return ended;
}

void PulseConnection::wake() const
{
    pa_threaded_mainloop_signal(m_loop, 0);
}

} // namespace vocto
