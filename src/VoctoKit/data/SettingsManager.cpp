#include "VoctoKit/data/SettingsManager.h"

#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/base/Json.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/data/StorageLocation.h"

namespace vocto {

namespace {

const Logger logger{"settings"};

} // namespace

SettingsManager::SettingsManager(const QString& suiteName, KeychainHelper& keychain)
    : SettingsManager(std::make_unique<Preferences>(Preferences::suitePath(suiteName)), keychain)
{
    m_sharedContainer = SharedContainer(suiteName);
}

SettingsManager::SettingsManager(std::unique_ptr<Preferences> defaults, KeychainHelper& keychain)
    : m_defaults(std::move(defaults))
    , m_keychain(keychain)
{
    connect(m_defaults.get(), &Preferences::changed, this, &SettingsManager::changed);
}

Languages SettingsManager::selectedLanguages() const
{
    return json::tryDecode<Languages>(m_defaults->value<QByteArray>("selectedLanguages").value_or(QByteArray()))
        .value_or(Languages{Language::ukrainian, Language::english});
}

void SettingsManager::setSelectedLanguages(const Languages& languages)
{
    m_defaults->set("selectedLanguages", json::encode(languages));
}

QString SettingsManager::tone() const
{
    const auto tone = m_defaults->value<QString>("tone").value_or("none");
    return tone == "neutral" ? "none" : tone;
}

int SettingsManager::hotkeyKeyCode() const
{
    constexpr int space = 49;
    const auto code = m_defaults->integer("hotkeyKeyCode", space);
    return std::in_range<int>(code) ? static_cast<int>(code) : 0;
}

QString SettingsManager::deviceID()
{
    const auto path = StorageLocation::directory() + "/device_id";
    if (auto id = text::trimmed(text::fromUtf8(files::read(path).value_or(QByteArray())).value_or("")); !id.isEmpty())
        return id;

    // Earlier versions kept it in the keychain, and before that in the suite.
    const auto inKeychain = m_keychain.read(deviceIDAccount);
    const auto inSuite = m_defaults->value<QString>(deviceIDAccount);
    auto id = inKeychain.value_or(inSuite.value_or(uuidString(QUuid::createUuid())));
    try {
        files::writeAtomically(path, id.toUtf8());
        if (!inKeychain)
            m_defaults->remove(deviceIDAccount);
    } catch (const FileError& error) {
        logger.warning("{}", error);
    }
    return id;
}

} // namespace vocto
