#include "VoctoDesktop/wayland/DataControlClipboard.h"

#include "VoctoKit/base/Log.h"

#include <wayland-client.h>

#include <array>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace vocto {

namespace {

const Logger logger("clipboard");

// The wire form of the compositor's data-control protocol: its four interfaces, their requests and events, in the
// order that gives their numbers.
extern const wl_interface managerInterface;
extern const wl_interface deviceInterface;
extern const wl_interface sourceInterface;
extern const wl_interface offerInterface;

const wl_interface* noTypes[] = {nullptr, nullptr};
const wl_interface* createSourceTypes[] = {&sourceInterface};
const wl_interface* getDeviceTypes[] = {&deviceInterface, &wl_seat_interface};
const wl_interface* sourceTypes[] = {&sourceInterface};
const wl_interface* offerTypes[] = {&offerInterface};

const std::array managerRequests{wl_message{"create_data_source", "n", createSourceTypes},
    wl_message{"get_data_control", "no", getDeviceTypes}, wl_message{"destroy", "", noTypes}};
const std::array deviceRequests{wl_message{"set_selection", "?o", sourceTypes}, wl_message{"destroy", "", noTypes},
    wl_message{"set_primary_selection", "2?o", sourceTypes}};
const std::array deviceEvents{wl_message{"data_offer", "n", offerTypes}, wl_message{"selection", "?o", offerTypes},
    wl_message{"finished", "", noTypes}, wl_message{"primary_selection", "2?o", offerTypes}};
const std::array sourceRequests{wl_message{"offer", "s", noTypes}, wl_message{"destroy", "", noTypes}};
const std::array sourceEvents{wl_message{"send", "sh", noTypes}, wl_message{"cancelled", "", noTypes}};
const std::array offerRequests{wl_message{"receive", "sh", noTypes}, wl_message{"destroy", "", noTypes}};
const std::array offerEvents{wl_message{"offer", "s", noTypes}};

const wl_interface managerInterface{
    "zwlr_data_control_manager_v1", 2, int(managerRequests.size()), managerRequests.data(), 0, nullptr};
const wl_interface deviceInterface{"zwlr_data_control_v1", 2, int(deviceRequests.size()), deviceRequests.data(),
    int(deviceEvents.size()), deviceEvents.data()};
const wl_interface sourceInterface{"zwlr_data_control_source_v1", 1, int(sourceRequests.size()), sourceRequests.data(),
    int(sourceEvents.size()), sourceEvents.data()};
const wl_interface offerInterface{"zwlr_data_control_offer_v1", 1, int(offerRequests.size()), offerRequests.data(),
    int(offerEvents.size()), offerEvents.data()};

enum : std::uint32_t { createDataSource = 0, getDataControl = 1 };
enum : std::uint32_t { setSelection = 0, destroyDevice = 1, setPrimarySelection = 2 };
enum : std::uint32_t { offerMimeType = 0, destroySource = 1 };
enum : std::uint32_t { destroyOffer = 1 };

/// What programs ask the clipboard for when they want text, UTF-8 first.
constexpr std::array mimeTypes{"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"};

void destroy(wl_proxy* proxy, std::uint32_t opcode)
{
    wl_proxy_marshal_flags(proxy, opcode, nullptr, wl_proxy_get_version(proxy), WL_MARSHAL_FLAG_DESTROY);
}

/// Writes the whole text and closes the pipe, on a thread of its own: a reader that is slow or never reads must not
/// hold up the program.
void writeAndClose(int fd, QByteArray text)
{
    std::thread([fd, text = std::move(text)] {
        // A reader that went away would end the process with SIGPIPE; here the write just fails.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        qsizetype written = 0;
        while (written < text.size()) {
            const auto count = ::write(fd, text.constData() + written, std::size_t(text.size() - written));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            written += count;
        }
        ::close(fd);
    }).detach();
}

} // namespace

struct DataControlClipboard::Connection {
    wl_display* display = nullptr;
    wl_proxy* registry = nullptr;
    wl_proxy* seat = nullptr;
    wl_proxy* manager = nullptr;
    std::uint32_t managerVersion = 0;
    wl_proxy* device = nullptr;

    ~Connection()
    {
        if (device)
            destroy(device, destroyDevice);
        if (manager)
            destroy(manager, 2);
        if (seat)
            wl_proxy_destroy(seat);
        if (registry)
            wl_proxy_destroy(registry);
        if (display)
            wl_display_disconnect(display);
    }

    static void global(
        void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
    {
        auto* self = static_cast<Connection*>(data);
        if (!std::strcmp(interface, wl_seat_interface.name) && !self->seat)
            self->seat = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        else if (!std::strcmp(interface, managerInterface.name) && !self->manager) {
            self->managerVersion = std::min<std::uint32_t>(version, 2);
            self->manager =
                static_cast<wl_proxy*>(wl_registry_bind(registry, name, &managerInterface, self->managerVersion));
        }
    }
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}

    static std::unique_ptr<Connection> open()
    {
        auto connection = std::make_unique<Connection>();
        connection->display = wl_display_connect(nullptr);
        if (!connection->display)
            return nullptr;
        static const wl_registry_listener listener{global, globalRemove};
        auto* registry = wl_display_get_registry(connection->display);
        connection->registry = reinterpret_cast<wl_proxy*>(registry);
        wl_registry_add_listener(registry, &listener, connection.get());
        if (wl_display_roundtrip(connection->display) < 0 || !connection->seat || !connection->manager)
            return nullptr;
        connection->device = wl_proxy_marshal_flags(connection->manager, getDataControl, &deviceInterface,
            connection->managerVersion, 0, nullptr, connection->seat);
        return connection;
    }
};

namespace {

struct DeviceEvents {
    void (*dataOffer)(void*, wl_proxy*, wl_proxy*);
    void (*selection)(void*, wl_proxy*, wl_proxy*);
    void (*finished)(void*, wl_proxy*);
    void (*primarySelection)(void*, wl_proxy*, wl_proxy*);
};

struct SourceEvents {
    void (*send)(void*, wl_proxy*, const char*, std::int32_t);
    void (*cancelled)(void*, wl_proxy*);
};

// Other programs' offers are no business of ours.
const DeviceEvents deviceHandlers{
    [](void*, wl_proxy*, wl_proxy* offer) { destroy(offer, destroyOffer); },
    [](void*, wl_proxy*, wl_proxy*) {},
    [](void*, wl_proxy*) { logger.warning("The compositor ended our clipboard"); },
    [](void*, wl_proxy*, wl_proxy*) {},
};

} // namespace

std::unique_ptr<DataControlClipboard> DataControlClipboard::connect()
{
    auto connection = Connection::open();
    if (!connection)
        return nullptr;
    return std::unique_ptr<DataControlClipboard>(new DataControlClipboard(std::move(connection)));
}

DataControlClipboard::DataControlClipboard(std::unique_ptr<Connection> connection)
{
    attach(std::move(connection));
}

void DataControlClipboard::attach(std::unique_ptr<Connection> connection)
{
    m_connection = std::move(connection);
    wl_proxy_add_listener(
        m_connection->device, reinterpret_cast<void (**)()>(const_cast<DeviceEvents*>(&deviceHandlers)), this);
    m_notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(m_connection->display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { dispatch(); });
}

DataControlClipboard::~DataControlClipboard()
{
    m_notifier.reset();
    for (const auto& [source, text] : m_sources)
        destroy(source, destroySource);
}

void DataControlClipboard::setText(const QString& text)
{
    if (!m_connection) {
        // The compositor started again since: a new connection finds it.
        auto connection = Connection::open();
        if (!connection) {
            logger.warning("The compositor's clipboard cannot be reached: the text was not put on it");
            return;
        }
        attach(std::move(connection));
    }
    const auto utf8 = text.toUtf8();
    wl_proxy_marshal_flags(
        m_connection->device, setSelection, nullptr, wl_proxy_get_version(m_connection->device), 0, offer(utf8));
    if (m_connection->managerVersion >= 2)
        wl_proxy_marshal_flags(m_connection->device, setPrimarySelection, nullptr,
            wl_proxy_get_version(m_connection->device), 0, offer(utf8));
    // The paste key that follows comes through another connection: the compositor holds the text before it.
    if (wl_display_roundtrip(m_connection->display) < 0)
        logger.warning("The text could not be sent to the compositor's clipboard");
}

wl_proxy* DataControlClipboard::offer(const QByteArray& text)
{
    static const SourceEvents events{
        [](void* data, wl_proxy* source, const char* mimeType, std::int32_t fd) {
            static_cast<DataControlClipboard*>(data)->serve(source, mimeType, fd);
        },
        [](void* data, wl_proxy* source) { static_cast<DataControlClipboard*>(data)->cancel(source); },
    };
    auto* source = wl_proxy_marshal_flags(m_connection->manager, createDataSource, &sourceInterface,
        wl_proxy_get_version(m_connection->manager), 0, nullptr);
    wl_proxy_add_listener(source, reinterpret_cast<void (**)()>(const_cast<SourceEvents*>(&events)), this);
    for (const auto* mimeType : mimeTypes)
        wl_proxy_marshal_flags(source, offerMimeType, nullptr, wl_proxy_get_version(source), 0, mimeType);
    m_sources.emplace(source, text);
    return source;
}

void DataControlClipboard::serve(wl_proxy* source, const char*, int fd)
{
    const auto found = m_sources.find(source);
    if (found == m_sources.end()) {
        ::close(fd);
        return;
    }
    writeAndClose(fd, found->second);
}

void DataControlClipboard::cancel(wl_proxy* source)
{
    // Another program took the clipboard, or our next text did.
    m_sources.erase(source);
    destroy(source, destroySource);
}

void DataControlClipboard::dispatch()
{
    if (wl_display_dispatch(m_connection->display) >= 0) {
        wl_display_flush(m_connection->display);
        return;
    }
    logger.warning("The connection to the compositor broke (error {}): the clipboard connects again with the next text",
        wl_display_get_error(m_connection->display));
    m_notifier.reset();
    // Our sources died with the connection.
    for (const auto& [source, text] : m_sources)
        wl_proxy_destroy(source);
    m_sources.clear();
    m_connection.reset();
}

} // namespace vocto
