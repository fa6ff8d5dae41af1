#include "Vocto/shell/PasteManager.h"

#include "VoctoKit/base/Log.h"

#include <linux/input-event-codes.h>

namespace vocto {

namespace {

const Logger logger{"paste"};

} // namespace

PasteManager::PasteManager(SettingsManager& settings, Clipboard& clipboard, KeyboardOutput& keyboard)
    : m_settings(settings)
    , m_clipboard(clipboard)
    , m_keyboard(keyboard)
{
}

Task<> PasteManager::paste(QString text)
{
    // Settles however this paste ends, so that the next one never waits in vain.
    struct Turn {
        Promise<> done;
        ~Turn() { done.resolve(); }
    };
    const Turn turn;
    if (const auto previous = std::exchange(m_latest, turn.done))
        co_await previous->task();
    try {
        co_await insert(text);
    } catch (const std::exception& error) {
        logger.warning("The text could not be inserted: {}", error);
    }
}

Task<> PasteManager::insert(QString text)
{
    if (text.isEmpty())
        co_return;
    logger.debug("Inserting {}", Private{text});
    co_await m_keyboard.awaitRelease(hotkeyKeys());
    m_keyboard.liftModifiers();
    const auto window = m_keyboard.focusedWindow();
    // One dictation after another into the same window would otherwise run their words together.
    const auto space = followsOnFromPrevious(window, text) ? QString(" ") : QString();
    m_previous.reset();
    switch (m_settings.pasteMethod()) {
    case PasteMethod::automatic:
        // A keyboard that gives every character leaves the user's clipboard alone.
        if (m_keyboard.typesEveryCharacter()) {
            co_await m_keyboard.type(space + text, KeyboardOutput::Typing::characters);
            break;
        }
        [[fallthrough]];
    case PasteMethod::clipboard:
        // The clipboard keeps the dictation itself, for the user to paste again elsewhere.
        m_clipboard.setText(text);
        if (!space.isEmpty())
            m_keyboard.press({KEY_SPACE, {}});
        // Ctrl+V is no paste in a terminal, nor a key at all on a layout without Latin letters.
        m_keyboard.press({KEY_INSERT, Modifier::shift});
        break;
    case PasteMethod::keystroke:
        co_await m_keyboard.type(space + text, KeyboardOutput::Typing::layoutKeys);
        break;
    case PasteMethod::charInput:
        co_await m_keyboard.type(space + text, KeyboardOutput::Typing::characters);
        break;
    }
    m_previous = Insertion{window, text.back()};
}

bool PasteManager::followsOnFromPrevious(const std::optional<std::uint64_t>& window, const QString& text) const
{
    // Where the desktop does not name the window, a dictation most likely goes where the one before it went.
    return m_previous && m_previous->window == window && !m_previous->lastCharacter.isSpace()
        && !text.front().isSpace();
}

std::vector<int> PasteManager::hotkeyKeys() const
{
    if (const auto code = VirtualKeys::evdevCode(m_settings.hotkeyKeyCode()))
        return {*code};
    return {};
}

} // namespace vocto
