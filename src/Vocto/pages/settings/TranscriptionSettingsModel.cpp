#include "Vocto/pages/settings/TranscriptionSettingsModel.h"

#include "Vocto/pages/settings/Choices.h"
#include "VoctoKit/dictation/RoutingCleanupBackend.h"

#include <algorithm>

namespace vocto {

namespace {

/// Every language but the automatic choice, in their order.
Languages spokenChoices()
{
    auto languages = allCases<Language>();
    std::erase(languages, Language::automatic);
    return languages;
}

} // namespace

TranscriptionSettingsModel::TranscriptionSettingsModel(Services services)
    : m_services(services)
{
    connect(&m_services.settings, &SettingsManager::changed, this, [this] {
        Q_EMIT settingsChanged();
        Q_EMIT notesChanged();
    });
    connect(
        &m_services.toneCatalog, &ToneCatalog::currentToneIDChanged, this, &TranscriptionSettingsModel::notesChanged);
    if (m_services.modelManager)
        connect(m_services.modelManager, &ModelManager::changed, this, &TranscriptionSettingsModel::notesChanged);
}

QStringList TranscriptionSettingsModel::languageNames() const
{
    QStringList names;
    for (const auto language : spokenChoices())
        names << displayName(language);
    return names;
}

QList<bool> TranscriptionSettingsModel::spokenLanguages() const
{
    const auto spoken = m_services.settings.selectedLanguages();
    QList<bool> ticked;
    for (const auto language : spokenChoices())
        ticked << (std::ranges::find(spoken, language) != spoken.end());
    return ticked;
}

void TranscriptionSettingsModel::setLanguage(int index, bool spoken)
{
    const auto choices = spokenChoices();
    if (index < 0 || index >= static_cast<int>(choices.size()))
        return;
    const auto language = choices[static_cast<size_t>(index)];
    auto languages = m_services.settings.selectedLanguages();
    if (spoken && std::ranges::find(languages, language) == languages.end())
        languages.push_back(language);
    // The last language stays: recognition needs at least one to listen for.
    else if (!spoken && languages.size() >= 2)
        std::erase(languages, language);
    // Stored also when nothing changed, so that a box that could not be unticked shows as ticked again.
    m_services.settings.setSelectedLanguages(languages);
    Q_EMIT settingsChanged();
}

QStringList TranscriptionSettingsModel::mainLanguageNames() const
{
    QStringList names;
    for (const auto language : allCases<Language>())
        names << displayName(language);
    return names;
}

int TranscriptionSettingsModel::mainLanguage() const
{
    return indexOf(m_services.settings.sourceLanguage());
}

void TranscriptionSettingsModel::setMainLanguage(int index)
{
    if (const auto language = choiceAt<Language>(index))
        m_services.settings.setSourceLanguage(*language);
}

int TranscriptionSettingsModel::targetLanguage() const
{
    const auto choices = spokenChoices();
    const auto found = std::ranges::find(choices, m_services.settings.targetLanguage());
    return found == choices.end() ? 0 : static_cast<int>(found - choices.begin());
}

void TranscriptionSettingsModel::setTargetLanguage(int index)
{
    const auto choices = spokenChoices();
    if (index >= 0 && index < static_cast<int>(choices.size()))
        m_services.settings.setTargetLanguage(choices[static_cast<size_t>(index)]);
}

int TranscriptionSettingsModel::pasteMethod() const
{
    return indexOf(m_services.settings.pasteMethod());
}

void TranscriptionSettingsModel::setPasteMethod(int index)
{
    if (const auto method = choiceAt<PasteMethod>(index))
        m_services.settings.setPasteMethod(*method);
}

QString TranscriptionSettingsModel::toneNote() const
{
    if (!useLocalCleanup())
        return {};
    if (translateMode())
        return tr("Translation uses server processing.");
    const auto& tone = m_services.toneCatalog.currentToneID();
    if (!RoutingCleanupBackend::locallySupportedTones().contains(tone))
        return tr("This tone requires server processing. Internet required.");
    if (tone == "none" || !m_services.modelManager)
        return {};
    const auto& model = m_services.modelManager->activeCleanupModel();
    if (!model || model->supportsTones)
        return {};
    return tr("Active model (%1) doesn't support tones — server processing will be used. Download Gemma to format "
              "tones locally.")
        .arg(model->name);
}

bool TranscriptionSettingsModel::isSpellDictionaryReady() const
{
    const auto dictionary = SpellDictionaryCatalog::dictionaryForLanguage(m_services.settings.sourceLanguage());
    return dictionary && m_services.modelManager
        && m_services.modelManager->isSpellDictionaryDownloaded(dictionary->id);
}

QString TranscriptionSettingsModel::speechModelWarning() const
{
    if (!useLocalTranscription()
        || (m_services.modelManager && !m_services.modelManager->activeSpeechModelId().isEmpty()))
        return {};
    return tr("No speech model is active, so dictation still goes to the service. Download one and choose it on the "
              "Models page.");
}

QString TranscriptionSettingsModel::spellCheckWarning() const
{
    if (!useSpellCheck() || isSpellDictionaryReady())
        return {};
    return tr("Dictionary for %1 not downloaded — open the Models tab to download.")
        .arg(displayName(m_services.settings.sourceLanguage()));
}

void TranscriptionSettingsModel::load()
{
    m_services.toneCatalog.reload();
}

} // namespace vocto
