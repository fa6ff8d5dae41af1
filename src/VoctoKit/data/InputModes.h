#pragma once

#include "VoctoKit/base/RawValue.h"

namespace vocto {

/// Whether the hotkey is held while speaking, or pressed once to start and once to stop.
enum class HotkeyMode { hold, toggle };

constexpr auto rawValues(HotkeyMode)
{
    return std::to_array<RawValue<HotkeyMode>>({{HotkeyMode::hold, "hold"}, {HotkeyMode::toggle, "toggle"}});
}

/// How the finished text gets into the program in front.
enum class PasteMethod { automatic, clipboard, keystroke, charInput };

constexpr auto rawValues(PasteMethod)
{
    return std::to_array<RawValue<PasteMethod>>({
        {PasteMethod::automatic, "auto"},
        {PasteMethod::clipboard, "clipboard"},
        {PasteMethod::keystroke, "keystroke"},
        {PasteMethod::charInput, "charInput"},
    });
}

} // namespace vocto
