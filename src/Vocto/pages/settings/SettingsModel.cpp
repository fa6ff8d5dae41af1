#include "Vocto/pages/settings/SettingsModel.h"

#include "Vocto/pages/settings/Choices.h"

#include "VoctoKit/data/Constants.h"

namespace vocto {

QString appVersionString(const QString& version, const QString& build)
{
    const auto known = version.isEmpty() ? QStringLiteral("?") : version;
    return build.isEmpty() ? known : QString("%1 (%2)").arg(known, build);
}

SettingsModel::SettingsModel(Services services)
    : m_services(std::move(services))
    , m_recorder(m_services.settings, m_services.hotKeyManager)
    , m_transcription({m_services.settings, m_services.toneCatalog, m_services.modelManager})
{
    connect(&m_services.settings, &SettingsManager::changed, this, [this](const QString& key) {
        if (key == "hotkeyMode")
            Q_EMIT hotkeyModeChanged();
        else if (key == "showInDock")
            Q_EMIT showInDockChanged();
    });
    connect(&m_services.localization, &LocalizationManager::languageChanged, this, &SettingsModel::appLanguageChanged);
}

int SettingsModel::appLanguage() const
{
    const auto found = std::ranges::find(appLanguages, m_services.localization.language());
    return found == appLanguages.end() ? 0 : static_cast<int>(found - appLanguages.begin());
}

void SettingsModel::setAppLanguage(int index)
{
    if (index >= 0 && index < static_cast<int>(appLanguages.size()))
        m_services.localization.setLanguage(appLanguages.at(static_cast<size_t>(index)));
}

int SettingsModel::hotkeyMode() const
{
    return indexOf(m_services.settings.hotkeyMode());
}

void SettingsModel::setHotkeyMode(int index)
{
    if (const auto mode = choiceAt<HotkeyMode>(index))
        m_services.settings.setHotkeyMode(*mode);
}

QString SettingsModel::version() const
{
    // The program carries no build number of its own.
    return appVersionString(VoctoKit::version, {});
}

void SettingsModel::checkForUpdates() const
{
    if (m_services.checkForUpdates)
        m_services.checkForUpdates();
}

} // namespace vocto
