#include "VoctoDesktop/GnomeKeyRepeat.h"

#include <gio/gio.h>

#include <memory>

namespace vocto {

std::function<std::optional<bool>()> gnomeKeyRepeat()
{
    // The desktop's portal passes on only a few of GNOME's settings, and this is not among them: it is read where
    // GNOME itself keeps it.
    constexpr auto schemaName = "org.gnome.desktop.peripherals.keyboard";
    constexpr auto key = "repeat";
    const auto unknown = [] { return std::optional<bool>(); };
    auto* source = g_settings_schema_source_get_default();
    if (source == nullptr)
        return unknown;
    const std::unique_ptr<GSettingsSchema, decltype(&g_settings_schema_unref)> schema(
        g_settings_schema_source_lookup(source, schemaName, TRUE), g_settings_schema_unref);
    if (!schema || !g_settings_schema_has_key(schema.get(), key))
        return unknown;
    const std::shared_ptr<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr), g_object_unref);
    return [settings] { return std::optional<bool>(g_settings_get_boolean(settings.get(), key) != FALSE); };
}

} // namespace vocto
