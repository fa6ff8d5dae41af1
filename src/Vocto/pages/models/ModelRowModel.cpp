#include "Vocto/pages/models/ModelRowModel.h"

#include "VoctoKit/base/Error.h"
#include "VoctoKit/data/ResourceBundle.h"
#include "VoctoKit/dictation/RoutingCleanupBackend.h"

namespace vocto {

namespace {

template <typename... Kinds>
struct Each : Kinds... {
    using Kinds::operator()...;
};

/// The store's download of the entry. It touches no row: the row may be gone when it ends.
Task<> downloadEntry(ModelRowModel::Entry entry, ModelManager* models, HunspellSpellChecker* spellChecker)
{
    if (const auto* model = std::get_if<SpeechModelInfo>(&entry))
        co_await models->downloadSpeechModel(*model);
    else if (const auto* model = std::get_if<CleanupModelInfo>(&entry))
        co_await models->downloadCleanupModel(*model);
    else if (const auto* dictionary = std::get_if<SpellDictionaryInfo>(&entry)) {
        co_await models->downloadSpellDictionary(*dictionary);
        // A dictionary that failed to open before is tried again with the new files.
        if (spellChecker)
            spellChecker->clearFailure(dictionary->language);
    }
}

} // namespace

ModelRowModel::ModelRowModel(Entry entry, Services services, QObject* parent)
    : QObject(parent)
    , m_entry(std::move(entry))
    , m_models(services.models)
    , m_engine(services.engine)
    , m_spellChecker(services.spellChecker)
{
    connect(&m_models, &ModelManager::changed, this, &ModelRowModel::changed);
    connect(&m_engine, &VoctoEngine::stateChanged, this, &ModelRowModel::changed);
    connect(&m_engine, &VoctoEngine::cleanupBackendChanged, this, &ModelRowModel::changed);
}

QString ModelRowModel::id() const
{
    return std::visit([](const auto& entry) { return entry.id; }, m_entry);
}

QString ModelRowModel::name() const
{
    return std::visit([](const auto& entry) { return entry.name; }, m_entry);
}

QString ModelRowModel::details() const
{
    const auto described = [](QStringList parts, const QString& description) {
        // The dot goes with the description: an entry of unknown size still shows it first.
        if (!description.isEmpty())
            parts << QStringLiteral("·") << ResourceBundle::localized(description.toUtf8().constData());
        return parts.join(' ');
    };
    return std::visit(
        Each{
            [&](const SpeechModelInfo& model) {
                return described(
                    model.sizeBytes ? QStringList{modelSizeText(*model.sizeBytes)} : QStringList{}, model.description);
            },
            [&](const CleanupModelInfo& model) { return described({model.sizeText()}, model.description); },
            [](const SpellDictionaryInfo& dictionary) {
                return dictionary.version + QStringLiteral(" · ") + modelSizeText(dictionary.sizeBytes);
            },
        },
        m_entry);
}

bool ModelRowModel::supportsTones() const
{
    const auto* model = std::get_if<CleanupModelInfo>(&m_entry);
    return model && model->supportsTones;
}

QString ModelRowModel::phase() const
{
    if (m_models.downloadProgress().contains(id()))
        return QStringLiteral("downloading");
    if (!isDownloaded())
        return QStringLiteral("download");
    return isActive() ? QStringLiteral("active") : QStringLiteral("downloaded");
}

bool ModelRowModel::isDownloaded() const
{
    return std::visit(
        Each{
            [&](const SpeechModelInfo& model) { return m_models.isSpeechModelDownloaded(model.id); },
            [&](const CleanupModelInfo& model) { return m_models.isCleanupModelDownloaded(model.id); },
            [&](const SpellDictionaryInfo& dictionary) { return m_models.isSpellDictionaryDownloaded(dictionary.id); },
        },
        m_entry);
}

bool ModelRowModel::isActive() const
{
    return std::visit(Each{
                          [&](const SpeechModelInfo& model) { return m_models.activeSpeechModelId() == model.id; },
                          [&](const CleanupModelInfo& model) {
                              const auto& active = m_models.activeCleanupModel();
                              return active && active->id == model.id;
                          },
                          // The spell checker takes the dictionary of the language it corrects.
                          [](const SpellDictionaryInfo&) { return false; },
                      },
        m_entry);
}

bool ModelRowModel::canActivate() const
{
    // Loading one speech model at a time: while any loads, no other can be chosen.
    if (std::holds_alternative<SpeechModelInfo>(m_entry))
        return !m_isActivating && !m_models.isLoadingModel();
    return true;
}

QString ModelRowModel::deleteHelp() const
{
    if (!isActive())
        return {};
    return std::visit(Each{
                          [&](const SpeechModelInfo&) {
                              return m_engine.state() == VoctoState::idle
                                  ? QString()
                                  : tr("Wait for the current recording to finish before deleting the active model");
                          },
                          [&](const CleanupModelInfo&) {
                              // Only the routing backend may reach for the model on this machine.
                              return dynamic_cast<RoutingCleanupBackend*>(m_engine.cleanupBackend().get())
                                  ? tr("Activate another cleanup model or turn off Local Speech Recognition before "
                                       "deleting this one")
                                  : QString();
                          },
                          [](const SpellDictionaryInfo&) { return QString(); },
                      },
        m_entry);
}

void ModelRowModel::download()
{
    // The button is gone once the store shows the download, and disabled before that.
    if (!m_isDownloading && phase() == QStringLiteral("download"))
        detach(m_lifetime.guard(runDownload()));
}

Task<> ModelRowModel::runDownload()
{
    m_isDownloading = true;
    setErrorMessage({});
    Q_EMIT changed();
    try {
        co_await m_lifetime.guard(downloadEntry(m_entry, &m_models, m_spellChecker));
    } catch (const std::exception& error) {
        setErrorMessage(messageOf(error));
    }
    m_isDownloading = false;
    Q_EMIT changed();
}

void ModelRowModel::activate()
{
    if (const auto* model = std::get_if<SpeechModelInfo>(&m_entry)) {
        if (canActivate())
            detach(m_lifetime.guard(activateSpeechModel(*model)));
    } else if (const auto* model = std::get_if<CleanupModelInfo>(&m_entry)) {
        // It only records the choice, and cannot fail: an earlier failure stays shown.
        m_models.activateCleanupModel(*model);
    }
}

Task<> ModelRowModel::activateSpeechModel(SpeechModelInfo model)
{
    m_isActivating = true;
    setErrorMessage({});
    try {
        co_await m_lifetime.guard(m_models.activateSpeechModel(std::move(model)));
    } catch (const std::exception& error) {
        setErrorMessage(messageOf(error));
    }
    m_isActivating = false;
    Q_EMIT changed();
}

void ModelRowModel::remove()
{
    if (!canDelete())
        return;
    setErrorMessage({});
    try {
        removeEntry();
    } catch (const std::exception& error) {
        setErrorMessage(messageOf(error));
    }
}

void ModelRowModel::removeEntry()
{
    if (std::holds_alternative<SpeechModelInfo>(m_entry))
        m_models.deleteSpeechModel(id());
    else if (std::holds_alternative<CleanupModelInfo>(m_entry))
        m_models.deleteCleanupModel(id());
    else if (const auto* dictionary = std::get_if<SpellDictionaryInfo>(&m_entry)) {
        // The loaded dictionary goes first, so that nothing reads the files as they go.
        if (m_spellChecker)
            m_spellChecker->unload(dictionary->language);
        m_models.deleteSpellDictionary(dictionary->id);
    }
}

void ModelRowModel::setErrorMessage(QString message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    Q_EMIT changed();
}

} // namespace vocto
