#include "Vocto/pages/menubar/MenuBarModel.h"

#include "Vocto/shell/HotKeyManager.h"

#include <algorithm>

namespace vocto {

MenuBarModel::MenuBarModel(
    VoctoEngine& engine, SettingsManager& settings, ToneCatalog& toneCatalog, HotkeyText hotkeyText)
    : m_engine(engine)
    , m_settings(settings)
    , m_toneCatalog(toneCatalog)
    , m_hotkeyText(std::move(hotkeyText))
    , m_translateEnabled(settings.translateMode())
    , m_targetLanguage(settings.targetLanguage())
{
    connect(&engine, &VoctoEngine::stateChanged, this, &MenuBarModel::stateChanged);
    for (const auto signal :
        {&ToneCatalog::tonesChanged, &ToneCatalog::loadFailedChanged, &ToneCatalog::currentToneNameChanged})
        connect(&toneCatalog, signal, this, &MenuBarModel::toneChipChanged);
}

QString MenuBarModel::state() const
{
    switch (m_engine.state()) {
    case VoctoState::idle:
        return "idle";
    case VoctoState::recording:
        return "recording";
    case VoctoState::processing:
        return "processing";
    }
    return "idle";
}

QString MenuBarModel::hotkeyWords() const
{
    return HotKeyManager::shortcutText(m_settings.hotkeyKeyCode(), m_settings.hotkeyModifiers());
}

QString MenuBarModel::statusTitle() const
{
    switch (m_engine.state()) {
    case VoctoState::idle:
        return tr("Ready");
    case VoctoState::recording:
        return tr("Recording...");
    case VoctoState::processing:
        return tr("Processing...");
    }
    return {};
}

QString MenuBarModel::toneChip() const
{
    if (m_toneCatalog.tones().empty())
        return m_toneCatalog.loadFailed() ? tr("unavailable") : tr("loading…");
    return m_toneCatalog.currentToneName();
}

std::vector<Language> MenuBarModel::targets()
{
    std::vector<Language> languages;
    for (const auto& value : rawValues(Language{}))
        if (value.value != Language::automatic)
            languages.push_back(value.value);
    return languages;
}

QStringList MenuBarModel::targetLanguages() const
{
    QStringList names;
    for (const auto language : targets())
        names << displayName(language);
    return names;
}

int MenuBarModel::targetIndex() const
{
    if (!m_translateEnabled)
        return -1;
    const auto languages = targets();
    const auto found = std::ranges::find(languages, m_targetLanguage);
    return found == languages.end() ? -1 : int(found - languages.begin());
}

QString MenuBarModel::translateChip() const
{
    return m_translateEnabled ? displayName(m_targetLanguage) : tr("Off");
}

void MenuBarModel::turnTranslationOff()
{
    m_translateEnabled = false;
    m_settings.setTranslateMode(false);
    Q_EMIT translationChanged();
}

void MenuBarModel::translateInto(int index)
{
    const auto languages = targets();
    if (index < 0 || index >= int(languages.size()))
        return;
    m_targetLanguage = languages[std::size_t(index)];
    m_settings.setTargetLanguage(m_targetLanguage);
    m_translateEnabled = true;
    m_settings.setTranslateMode(true);
    Q_EMIT translationChanged();
}

} // namespace vocto
