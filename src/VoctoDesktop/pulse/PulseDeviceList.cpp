#include "VoctoDesktop/pulse/PulseDeviceList.h"

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Log.h"

#include <QPointer>

namespace vocto {

namespace {

const Logger logger{"audio"};

} // namespace

PulseDeviceList::PulseDeviceList(Clock& clock)
    : m_clock(clock)
{
    try {
        attach(std::make_unique<PulseConnection>());
    } catch (const std::exception& error) {
        logger.warning("No microphones to list: {}", error);
        m_state = State::failed;
        m_failure = QString::fromUtf8(error.what());
        retryLater();
    }
}

PulseDeviceList::~PulseDeviceList()
{
    release();
}

void PulseDeviceList::attach(std::unique_ptr<PulseConnection> connection)
{
    m_connection = std::move(connection);
    const PulseConnection::Lock lock(*m_connection);
    m_connection->setOnLost([this, connection = m_connection.get()] {
        post([list = QPointer(this), connection, reason = soundServerFailure(pa_context_errno(connection->context()))] {
            if (list && list->m_connection.get() == connection)
                list->lost(reason);
        });
    });
    pa_context_set_subscribe_callback(m_connection->context(), sourceChanged, this);
    if (auto* subscription =
            pa_context_subscribe(m_connection->context(), PA_SUBSCRIPTION_MASK_SOURCE, nullptr, nullptr))
        pa_operation_unref(subscription);
    refresh();
}

void PulseDeviceList::release()
{
    if (!m_connection)
        return;
    {
        const PulseConnection::Lock lock(*m_connection);
        m_connection->setOnLost(nullptr);
        pa_context_set_subscribe_callback(m_connection->context(), nullptr, nullptr);
        if (m_pending) {
            pa_operation_cancel(m_pending);
            pa_operation_unref(std::exchange(m_pending, nullptr));
        }
    }
    m_connection.reset();
}

void PulseDeviceList::lost(const QString& reason)
{
    release();
    fail(reason);
    retryLater();
}

void PulseDeviceList::retryLater()
{
    m_retry = m_clock.after(retryInterval, [this] { detach(reconnect()); });
}

Task<> PulseDeviceList::reconnect()
{
    std::unique_ptr<PulseConnection> connection;
    try {
        connection = co_await m_lifetime.guard(m_worker.run([] { return std::make_unique<PulseConnection>(); }));
    } catch (const std::exception&) {
        // Still gone; said once already.
        retryLater();
        co_return;
    }
    attach(std::move(connection));
}

void PulseDeviceList::sourceChanged(pa_context*, pa_subscription_event_type_t event, std::uint32_t, void* self)
{
    if ((event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SOURCE)
        static_cast<PulseDeviceList*>(self)->refresh();
}

void PulseDeviceList::refresh()
{
    // A listing under way is superseded: its answer may predate the change.
    if (m_pending) {
        pa_operation_cancel(m_pending);
        pa_operation_unref(m_pending);
    }
    m_listing.clear();
    m_pending = pa_context_get_source_info_list(m_connection->context(), listed, this);
    if (!m_pending)
        post([list = QPointer(this), reason = m_connection->lastError()] {
            if (list)
                list->fail(reason);
        });
}

void PulseDeviceList::fail(const QString& reason)
{
    logger.warning("The microphones could not be listed: {}", reason);
    m_state = State::failed;
    m_failure = reason;
    Q_EMIT changed();
}

void PulseDeviceList::listed(pa_context*, const pa_source_info* info, int end, void* self)
{
    auto& list = *static_cast<PulseDeviceList*>(self);
    if (end < 0) {
        pa_operation_unref(std::exchange(list.m_pending, nullptr));
        post([list = QPointer(&list), reason = list.m_connection->lastError()] {
            if (list)
                list->fail(reason);
        });
        return;
    }
    if (!end) {
        if (info && info->monitor_of_sink == PA_INVALID_INDEX)
            list.m_listing.push_back({QString::fromUtf8(info->name), QString::fromUtf8(info->description)});
        return;
    }
    pa_operation_unref(std::exchange(list.m_pending, nullptr));
    post([list = QPointer(&list), devices = std::exchange(list.m_listing, {})] {
        if (!list || (list->m_state == State::listed && list->m_devices == devices))
            return;
        list->m_state = State::listed;
        list->m_devices = devices;
        list->m_failure.clear();
        Q_EMIT list->changed();
    });
}

} // namespace vocto
