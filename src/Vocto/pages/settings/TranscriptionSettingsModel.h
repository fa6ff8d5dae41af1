#pragma once

#include "Vocto/shell/ToneCatalog.h"
#include "VoctoKit/data/SettingsManager.h"
#include "VoctoLocal/models/ModelManager.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The Transcription tab: the languages spoken, the main and the target language, the tone, translation, how the
/// text gets into the program in front, and the work done on this machine. Every choice is stored at once; two
/// notes say where the formatting will run and that a spelling dictionary is missing.
class TranscriptionSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings page makes the Transcription tab's model.")

    /// The names of every language but the automatic choice, in their order.
    Q_PROPERTY(QStringList languageNames READ languageNames CONSTANT)
    /// Which of those are spoken, in the same order.
    Q_PROPERTY(QList<bool> spokenLanguages READ spokenLanguages NOTIFY settingsChanged)
    /// The automatic choice first, then every language.
    Q_PROPERTY(QStringList mainLanguageNames READ mainLanguageNames CONSTANT)
    Q_PROPERTY(int mainLanguage READ mainLanguage WRITE setMainLanguage NOTIFY settingsChanged)
    Q_PROPERTY(bool translateMode READ translateMode WRITE setTranslateMode NOTIFY settingsChanged)
    /// The place among `languageNames`.
    Q_PROPERTY(int targetLanguage READ targetLanguage WRITE setTargetLanguage NOTIFY settingsChanged)
    /// The place among the paste methods: automatic, clipboard, keystroke, character input.
    Q_PROPERTY(int pasteMethod READ pasteMethod WRITE setPasteMethod NOTIFY settingsChanged)
    Q_PROPERTY(
        bool useLocalTranscription READ useLocalTranscription WRITE setUseLocalTranscription NOTIFY settingsChanged)
    Q_PROPERTY(bool useLocalCleanup READ useLocalCleanup WRITE setUseLocalCleanup NOTIFY settingsChanged)
    Q_PROPERTY(bool useSpellCheck READ useSpellCheck WRITE setUseSpellCheck NOTIFY settingsChanged)
    Q_PROPERTY(bool useWindowOCR READ useWindowOCR WRITE setUseWindowOCR NOTIFY settingsChanged)
    Q_PROPERTY(vocto::ToneCatalog* toneCatalog READ toneCatalog CONSTANT)
    /// Where the formatting will run, when that is worth saying; empty otherwise.
    Q_PROPERTY(QString toneNote READ toneNote NOTIFY notesChanged)
    /// That spell check has no dictionary for the main language; empty otherwise.
    Q_PROPERTY(QString spellCheckWarning READ spellCheckWarning NOTIFY notesChanged)
    /// That recognition on this machine is switched on with no speech model to run it; empty otherwise.
    Q_PROPERTY(QString speechModelWarning READ speechModelWarning NOTIFY notesChanged)

public:
    struct Services {
        SettingsManager& settings;
        ToneCatalog& toneCatalog;
        /// Absent where this build has no models to run on this machine.
        const ModelManager* modelManager;
    };

    explicit TranscriptionSettingsModel(Services services);

    QStringList languageNames() const;
    QList<bool> spokenLanguages() const;
    QStringList mainLanguageNames() const;
    int mainLanguage() const;
    void setMainLanguage(int index);
    bool translateMode() const { return m_services.settings.translateMode(); }
    void setTranslateMode(bool on) { m_services.settings.setTranslateMode(on); }
    int targetLanguage() const;
    void setTargetLanguage(int index);
    int pasteMethod() const;
    void setPasteMethod(int index);
    bool useLocalTranscription() const { return m_services.settings.useLocalTranscription(); }
    void setUseLocalTranscription(bool on) { m_services.settings.setUseLocalTranscription(on); }
    bool useLocalCleanup() const { return m_services.settings.useLocalCleanup(); }
    void setUseLocalCleanup(bool on) { m_services.settings.setUseLocalCleanup(on); }
    bool useSpellCheck() const { return m_services.settings.useSpellCheck(); }
    void setUseSpellCheck(bool on) { m_services.settings.setUseSpellCheck(on); }
    bool useWindowOCR() const { return m_services.settings.useWindowOCR(); }
    void setUseWindowOCR(bool on) { m_services.settings.setUseWindowOCR(on); }
    ToneCatalog* toneCatalog() const { return &m_services.toneCatalog; }
    QString toneNote() const;
    QString spellCheckWarning() const;
    QString speechModelWarning() const;
    bool isSpellDictionaryReady() const;

    /// Ticks or unticks a language of `languageNames`. The last spoken language cannot be unticked.
    Q_INVOKABLE void setLanguage(int index, bool spoken);
    /// The tab comes on screen: the tones are asked for again.
    Q_INVOKABLE void load();

Q_SIGNALS:
    void settingsChanged();
    void notesChanged();

private:
    Services m_services;
};

} // namespace vocto
