#include "Vocto/shell/ToneCatalog.h"

#include "VoctoKit/service/APIClient.h"

#include <algorithm>
#include <ranges>

namespace vocto {

ToneCatalog::ToneCatalog(AuthManager& auth, SettingsManager& settings, ServiceSession& network)
    : m_auth(auth)
    , m_settings(settings)
    , m_network(network)
    , m_currentToneID(settings.tone())
{
}

void ToneCatalog::setCurrentToneID(const QString& id)
{
    if (id == m_currentToneID)
        return;
    m_currentToneID = id;
    m_settings.setTone(id);
    Q_EMIT currentToneIDChanged();
    Q_EMIT currentToneNameChanged();
}

QStringList ToneCatalog::toneIDs() const
{
    QStringList ids;
    for (const auto& tone : m_tones)
        ids << tone.id;
    return ids;
}

QStringList ToneCatalog::toneNames() const
{
    QStringList names;
    for (const auto& tone : m_tones)
        names << tone.localizedName();
    return names;
}

QString ToneCatalog::currentToneName() const
{
    const auto index = currentToneIndex();
    return index < 0 ? QString() : m_tones[std::size_t(index)].localizedName();
}

int ToneCatalog::currentToneIndex() const
{
    const auto found = std::ranges::find(m_tones, m_currentToneID, &ToneDefinition::id);
    return found == m_tones.end() ? -1 : int(found - m_tones.begin());
}

Task<> ToneCatalog::load()
{
    if (m_isLoading)
        co_return;
    setLoading(true);
    std::optional<std::vector<ToneDefinition>> tones;
    try {
        const APIClient client(m_auth.sessionToken().value_or(""), m_network);
        tones = (co_await m_lifetime.guard(client.fetchTones())).tones;
    } catch (const std::exception&) {
        // The tones are a nicety: a failure, a refused session included, is no reason to bother anyone.
        tones.reset();
    }
    if (tones) {
        setTones(std::move(*tones));
        setLoadFailed(false);
        if (!m_tones.empty() && std::ranges::find(m_tones, m_currentToneID, &ToneDefinition::id) == m_tones.end())
            setCurrentToneID(m_tones.front().id);
    } else if (m_tones.empty()) {
        setLoadFailed(true);
    }
    setLoading(false);
}

void ToneCatalog::setTones(std::vector<ToneDefinition> tones)
{
    if (tones == m_tones)
        return;
    m_tones = std::move(tones);
    Q_EMIT tonesChanged();
    // The chosen tone's name may have come or gone with the list.
    Q_EMIT currentToneNameChanged();
}

void ToneCatalog::setLoading(bool loading)
{
    if (std::exchange(m_isLoading, loading) != loading)
        Q_EMIT isLoadingChanged();
}

void ToneCatalog::setLoadFailed(bool failed)
{
    if (std::exchange(m_loadFailed, failed) != failed)
        Q_EMIT loadFailedChanged();
}

} // namespace vocto
