#pragma once

#include "VoctoDesktop/Clipboard.h"
#include "VoctoDesktop/HotkeyListener.h"
#include "VoctoDesktop/KeyboardOutput.h"
#include "VoctoKit/data/SettingsManager.h"
#include "support/TestKeychainStore.h"

#include <QStringList>
#include <QTemporaryDir>

namespace vocto {

/// A listener that the test presses, and that says what it was asked to listen for.
class TestHotkeyListener final : public HotkeyListener {
public:
    Outcome outcome = Outcome::listening;
    std::optional<KeyCombination> combination;
    std::optional<int> modifierKey;
    int listenings = 0;

    Outcome listen(KeyCombination wanted) override
    {
        ++listenings;
        modifierKey.reset();
        combination = wanted;
        return outcome;
    }
    Outcome watchModifierKey(int evdevCode) override
    {
        ++listenings;
        combination.reset();
        modifierKey = evdevCode;
        return outcome;
    }
    void stop() override
    {
        combination.reset();
        modifierKey.reset();
    }
    bool isListening() const { return combination || modifierKey; }

    void press() { Q_EMIT pressed(); }
    void release() { Q_EMIT released(); }

    bool asking = false;
    bool askingUser() const override { return asking; }
    void setAsking(bool on)
    {
        asking = on;
        Q_EMIT desktopStateChanged();
    }
};

/// Writes down what would have been pressed, in order.
class TestKeyboard final : public KeyboardOutput {
public:
    QStringList log;
    std::optional<std::uint64_t> window = 1;

    Task<> awaitRelease(std::vector<int> evdevCodes) override
    {
        QStringList codes;
        for (const auto code : evdevCodes)
            codes << QString::number(code);
        log << "await release " + codes.join(',');
        co_return;
    }
    void liftModifiers() override { log << "lift modifiers"; }
    void press(KeyCombination combination) override
    {
        log << QString("press %1+%2").arg(combination.modifiers.toInt()).arg(combination.evdevCode);
    }
    Task<> type(QString text, Typing typing) override
    {
        log << (typing == Typing::layoutKeys ? "type keys " : "type characters ") + text;
        co_return;
    }
    std::optional<std::uint64_t> focusedWindow() const override { return window; }
};

class TestClipboard final : public Clipboard {
public:
    std::optional<QString> text;

    void setText(const QString& newText) override { text = newText; }
};

/// The user's settings, in a folder of their own.
struct TestSettings {
    QTemporaryDir folder;
    TestKeychainStore secrets;
    KeychainHelper keychain{secrets};
    SettingsManager settings{std::make_unique<Preferences>(folder.filePath("suite.json")), keychain};
};

} // namespace vocto
