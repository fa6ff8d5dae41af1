// Presses keys into KWin as a user would, through its fake-input interface:   kwin-keys d<evdev> u<evdev> s<ms> w ...
// "w" waits until standard input ends: KWin 6 lets go of a device's keys when the device goes, so a key stays held
// only while this program runs. KWin offers the interface only to executables whose desktop file asks for it.
#include "fake-input-client-protocol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <wayland-client.h>

namespace {

org_kde_kwin_fake_input* fakeInput = nullptr;

void announce(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0)
        fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, version < 4 ? version : 4));
}

void withdraw(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {announce, withdraw};

} // namespace

int main(int argc, char** argv)
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "kwin-keys: no Wayland display\n");
        return 2;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!fakeInput) {
        std::fprintf(stderr, "kwin-keys: KWin does not offer fake input to this program\n");
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
        return 3;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "Vocto tests", "press keys as the user would");
    wl_display_roundtrip(display);
    // A new device loses its first key: wait a moment before the first.
    usleep(250 * 1000);
    for (int index = 1; index < argc; ++index) {
        const int value = std::atoi(argv[index] + 1);
        switch (argv[index][0]) {
        case 'd':
        case 'u':
            org_kde_kwin_fake_input_keyboard_key(fakeInput, uint32_t(value), argv[index][0] == 'd' ? 1 : 0);
            break;
        case 's':
            wl_display_roundtrip(display);
            usleep(useconds_t(value) * 1000);
            break;
        case 'w':
            wl_display_roundtrip(display);
            while (std::getchar() != EOF) {}
            break;
        default:
            std::fprintf(stderr, "kwin-keys: unknown step %s\n", argv[index]);
            return 2;
        }
        wl_display_roundtrip(display);
    }
    const int error = wl_display_get_error(display);
    org_kde_kwin_fake_input_destroy(fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (error) {
        std::fprintf(stderr, "kwin-keys: protocol error %d\n", error);
        return 4;
    }
    return 0;
}
