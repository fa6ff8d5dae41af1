#pragma once

#include "VoctoDesktop/KeyboardOutput.h"
#include "VoctoKit/base/Clock.h"

#include <QSocketNotifier>

#include <memory>

struct wl_display;
struct wl_proxy;

namespace vocto {

/// Keys pressed through the virtual keyboard of a wlroots compositor, on a Wayland connection of its own. It types
/// every character exactly, native and X programs alike, on keymaps of its own that hold the text's characters.
class VirtualKeyboard final : public KeyboardOutput {
public:
    /// Makes its device at once, so that it is warm by the first dictation.
    explicit VirtualKeyboard(Clock& clock);
    ~VirtualKeyboard() override;
    VirtualKeyboard(const VirtualKeyboard&) = delete;
    VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

    /// Whether the compositor of the session offers a virtual keyboard.
    static bool isOffered();

    /// Nothing tells the keys of the other keyboards here; the desktop's shortcuts have run by the time we type.
    Task<> awaitRelease(std::vector<int> evdevCodes) override;
    void liftModifiers() override;
    void press(KeyCombination combination) override;
    /// Types characters whatever the typing asks: this keyboard's keys have no layout of the user's.
    Task<> type(QString text, Typing typing) override;
    bool typesEveryCharacter() const override { return true; }

private:
    struct Connection;
    enum class Keymap { none, us, typing };

    /// Connects anew when the compositor went away since; false when there is none to reach.
    bool connect();
    void disconnect();
    bool upload(const QByteArray& keymap);
    void sendKey(int evdevCode, bool down);
    void sendModifiers(std::uint32_t depressed);
    /// Sends what is queued, and waits until the compositor has handled it.
    bool sync();
    /// A new device loses the keys that come right after it: they wait until it is a moment old.
    Task<> warmUp();

    Clock& m_clock;
    std::unique_ptr<Connection> m_connection;
    Keymap m_keymap = Keymap::none;
    Duration m_connectedAt{};
};

} // namespace vocto
