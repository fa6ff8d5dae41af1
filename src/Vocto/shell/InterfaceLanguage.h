#pragma once

namespace vocto {

class LocalizationManager;

/// Puts the interface in the chosen language: its texts for the rest of the process, since they are read once when a
/// window is built, and the formatting of numbers and dates until the language changes again.
void applyInterfaceLanguage(const LocalizationManager& localization);

} // namespace vocto
