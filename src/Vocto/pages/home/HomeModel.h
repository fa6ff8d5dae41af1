#pragma once

#include "Vocto/pages/home/HomeFigures.h"
#include "Vocto/shell/AppNavigation.h"
#include "Vocto/shell/HotKeyManager.h"
#include "Vocto/shell/ToneCatalog.h"

#include "VoctoKit/data/TranscriptionStore.h"
#include "VoctoKit/dictation/VoctoEngine.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The home page: the running figures of the history, the shortcut to dictate with, the tone, what the engine is
/// doing or what went wrong, the shortcut's trouble when there is one, and the five newest dictations.
class HomeModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window makes the home page's model.")

    Q_PROPERTY(int totalWords READ totalWords NOTIFY historyChanged)
    Q_PROPERTY(int averageWPM READ averageWPM NOTIFY historyChanged)
    Q_PROPERTY(int transcriptionCount READ transcriptionCount NOTIFY historyChanged)
    /// The newest five: each a map with "id", "time" and "text".
    Q_PROPERTY(QVariantList recent READ recent NOTIFY historyChanged)
    Q_PROPERTY(QString keyText READ keyText NOTIFY keyTextChanged)
    /// The shortcut in words, for its tooltip and for screen readers.
    Q_PROPERTY(QString keyWords READ keyWords NOTIFY keyTextChanged)
    Q_PROPERTY(vocto::ToneCatalog* toneCatalog READ toneCatalog CONSTANT)
    /// What stands in for the tone picker while there are no tones.
    Q_PROPERTY(QString toneFallback READ toneFallback NOTIFY toneFallbackChanged)
    Q_PROPERTY(bool statusVisible READ statusVisible NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY statusChanged)
    Q_PROPERTY(bool needsAccessibility READ needsAccessibility NOTIFY accessibilityChanged)
    Q_PROPERTY(QString accessibilityReason READ accessibilityReason NOTIFY accessibilityChanged)
    /// Another program has the shortcut: the hotkey does nothing until the user chooses another.
    Q_PROPERTY(bool isShortcutTaken READ isShortcutTaken NOTIFY accessibilityChanged)
    /// The desktop's dialog asks the user about the shortcut, and the answer is given there.
    Q_PROPERTY(bool isDesktopAsking READ isDesktopAsking NOTIFY accessibilityChanged)
    /// What is wrong is pressing keys in other programs, not the hotkey.
    Q_PROPERTY(bool isInsertionProblem READ isInsertionProblem NOTIFY accessibilityChanged)

public:
    struct Services {
        VoctoEngine& engine;
        SettingsManager& settings;
        HotKeyManager* hotKeyManager;
        ToneCatalog& toneCatalog;
        TranscriptionStore& history;
        AppNavigation& navigation;
    };

    static constexpr int recentCount = 5;

    explicit HomeModel(Services services);

    int totalWords() const { return m_figures.totalWords; }
    int averageWPM() const { return m_figures.averageWPM; }
    int transcriptionCount() const { return m_figures.transcriptionCount; }
    QVariantList recent() const;
    QString keyText() const;
    QString keyWords() const;
    ToneCatalog* toneCatalog() const { return &m_services.toneCatalog; }
    QString toneFallback() const;
    bool statusVisible() const;
    QString statusText() const;
    bool statusIsError() const { return m_services.engine.error().has_value(); }
    bool needsAccessibility() const;
    QString accessibilityReason() const;
    bool isShortcutTaken() const;
    bool isDesktopAsking() const;
    bool isInsertionProblem() const;

    /// Where the shortcut is chosen.
    Q_INVOKABLE void openShortcutSettings();
    /// Reads the history again; it also does so by itself whenever the history changes.
    Task<> refresh();

Q_SIGNALS:
    void historyChanged();
    void keyTextChanged();
    void toneFallbackChanged();
    void statusChanged();
    void accessibilityChanged();

private:
    void add(const Transcription& transcription);

    Services m_services;
    std::vector<Transcription> m_recent;
    HomeTally m_tally;
    HomeFigures m_figures;
    Lifetime m_lifetime;
};

} // namespace vocto
