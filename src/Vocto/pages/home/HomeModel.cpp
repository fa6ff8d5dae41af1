#include "Vocto/pages/home/HomeModel.h"

#include "VoctoKit/base/Log.h"

#include <QLocale>

namespace vocto {

namespace {
const Logger logger("app");
}

HomeModel::HomeModel(Services services)
    : m_services(services)
{
    connect(&m_services.history, &TranscriptionStore::changed, this, [this] { detach(m_lifetime.guard(refresh())); });
    connect(&m_services.history, &TranscriptionStore::inserted, this, &HomeModel::add);
    connect(&m_services.settings, &SettingsManager::changed, this, [this](const QString& key) {
        if (key == "hotkeyKeyCode" || key == "hotkeyModifiers")
            Q_EMIT keyTextChanged();
    });
    for (const auto signal : {&VoctoEngine::stateChanged, &VoctoEngine::errorChanged})
        connect(&m_services.engine, signal, this, &HomeModel::statusChanged);
    for (const auto signal : {&ToneCatalog::tonesChanged, &ToneCatalog::loadFailedChanged})
        connect(&m_services.toneCatalog, signal, this, &HomeModel::toneFallbackChanged);
    if (m_services.hotKeyManager)
        connect(m_services.hotKeyManager, &HotKeyManager::needsAccessibilityChanged, this,
            &HomeModel::accessibilityChanged);
    detach(m_lifetime.guard(refresh()));
}

Task<> HomeModel::refresh()
{
    std::vector<Transcription> history;
    try {
        history = co_await m_lifetime.guard(m_services.history.fetchAll());
    } catch (const std::exception& error) {
        // What the page showed stays: a failed read is no empty history.
        logger.warning("The home page could not read the history: {}", error);
        co_return;
    }
    m_tally = {};
    for (const auto& transcription : history)
        m_tally.add(transcription);
    m_figures = m_tally.figures();
    history.resize(std::min<std::size_t>(history.size(), recentCount));
    m_recent = std::move(history);
    Q_EMIT historyChanged();
}

void HomeModel::add(const Transcription& transcription)
{
    m_tally.add(transcription);
    m_figures = m_tally.figures();
    // Newest first; a dictation dated before the newest ones shown takes its place among them.
    const auto place = std::ranges::find_if(
        m_recent, [&](const Transcription& shown) { return shown.createdAt <= transcription.createdAt; });
    m_recent.insert(place, transcription);
    m_recent.resize(std::min<std::size_t>(m_recent.size(), recentCount));
    Q_EMIT historyChanged();
}

QVariantList HomeModel::recent() const
{
    QVariantList rows;
    const QLocale locale;
    for (const auto& transcription : m_recent)
        rows << QVariantMap{
            {"id", transcription.id.toString(QUuid::WithoutBraces)},
            {"time", locale.toString(transcription.createdAt.toLocalTime().time(), QLocale::ShortFormat)},
            {"text", transcription.formattedText},
        };
    return rows;
}

QString HomeModel::keyText() const
{
    return HotKeyManager::shortcutText(m_services.settings.hotkeyKeyCode(), m_services.settings.hotkeyModifiers());
}

QString HomeModel::keyWords() const
{
    return HotKeyManager::shortcutText(m_services.settings.hotkeyKeyCode(), m_services.settings.hotkeyModifiers());
}

QString HomeModel::toneFallback() const
{
    return m_services.toneCatalog.loadFailed() ? tr("unavailable") : tr("loading…");
}

bool HomeModel::statusVisible() const
{
    return m_services.engine.state() != VoctoState::idle || m_services.engine.error();
}

QString HomeModel::statusText() const
{
    if (const auto& error = m_services.engine.error())
        return *error;
    switch (m_services.engine.state()) {
    case VoctoState::recording:
        return tr("Recording...");
    case VoctoState::processing:
        return tr("Processing...");
    case VoctoState::idle:
        break;
    }
    return {};
}

bool HomeModel::needsAccessibility() const
{
    return m_services.hotKeyManager && m_services.hotKeyManager->needsAccessibility();
}

QString HomeModel::accessibilityReason() const
{
    return m_services.hotKeyManager ? m_services.hotKeyManager->unavailableReason() : QString();
}

bool HomeModel::isShortcutTaken() const
{
    return m_services.hotKeyManager && m_services.hotKeyManager->isShortcutTaken();
}

bool HomeModel::isDesktopAsking() const
{
    return m_services.hotKeyManager && m_services.hotKeyManager->isDesktopAsking();
}

bool HomeModel::isInsertionProblem() const
{
    return m_services.hotKeyManager && m_services.hotKeyManager->isInsertionProblem();
}

void HomeModel::openShortcutSettings()
{
    m_services.navigation.setPendingSelection(SidebarItem::settings);
}

} // namespace vocto
