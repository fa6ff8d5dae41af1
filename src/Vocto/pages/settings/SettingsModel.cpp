#include "Vocto/pages/settings/SettingsModel.h"

namespace vocto {

namespace {

/// The choice at that position, or none for a position beyond the list.
template <typename Choice>
std::optional<Choice> choiceAt(int index)
{
    const auto choices = rawValues(Choice{});
    if (index < 0 || index >= static_cast<int>(choices.size()))
        return std::nullopt;
    return choices[static_cast<std::size_t>(index)].value;
}

template <typename Choice>
int indexOf(Choice choice)
{
    const auto choices = rawValues(Choice{});
    for (std::size_t index = 0; index < choices.size(); ++index)
        if (choices[index].value == choice)
            return static_cast<int>(index);
    return 0;
}

} // namespace

SettingsModel::SettingsModel(SettingsManager& settings, HotKeyManager* hotKeyManager)
    : m_settings(settings)
    , m_recorder(settings, hotKeyManager)
{
    connect(&m_settings, &SettingsManager::changed, this, [this](const QString& key) {
        if (key == "hotkeyMode")
            Q_EMIT hotkeyModeChanged();
        else if (key == "pasteMethod")
            Q_EMIT pasteMethodChanged();
    });
}

int SettingsModel::hotkeyMode() const
{
    return indexOf(m_settings.hotkeyMode());
}

void SettingsModel::setHotkeyMode(int index)
{
    if (const auto mode = choiceAt<HotkeyMode>(index))
        m_settings.setHotkeyMode(*mode);
}

int SettingsModel::pasteMethod() const
{
    return indexOf(m_settings.pasteMethod());
}

void SettingsModel::setPasteMethod(int index)
{
    if (const auto method = choiceAt<PasteMethod>(index))
        m_settings.setPasteMethod(*method);
}

} // namespace vocto
