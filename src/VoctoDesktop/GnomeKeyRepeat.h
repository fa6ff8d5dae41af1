#pragma once

#include <functional>
#include <optional>

namespace vocto {

/// Whether GNOME repeats a held key, as its keyboard settings say (Settings, Accessibility, Typing), read anew at each
/// call so that a change there counts at once. None where those settings are not installed.
std::function<std::optional<bool>()> gnomeKeyRepeat();

} // namespace vocto
