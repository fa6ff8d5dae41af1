#include "VoctoDesktop/WindowFocus.h"

namespace vocto {

namespace {

class FocusFollowingKeyboard final : public KeyboardOutput {
public:
    FocusFollowingKeyboard(std::unique_ptr<KeyboardOutput> keyboard, std::unique_ptr<WindowFocus> focus)
        : m_keyboard(std::move(keyboard))
        , m_focus(std::move(focus))
    {
    }

    Task<> awaitRelease(std::vector<int> evdevCodes) override
    {
        return m_keyboard->awaitRelease(std::move(evdevCodes));
    }
    void liftModifiers() override { m_keyboard->liftModifiers(); }
    void press(KeyCombination combination) override { m_keyboard->press(combination); }
    Task<> type(QString text, Typing typing) override { return m_keyboard->type(std::move(text), typing); }
    std::optional<std::uint64_t> focusedWindow() const override { return m_focus->focusedWindow(); }
    bool typesEveryCharacter() const override { return m_keyboard->typesEveryCharacter(); }

private:
    std::unique_ptr<KeyboardOutput> m_keyboard;
    std::unique_ptr<WindowFocus> m_focus;
};

} // namespace

std::unique_ptr<KeyboardOutput> followingFocus(
    std::unique_ptr<KeyboardOutput> keyboard, std::unique_ptr<WindowFocus> focus)
{
    return std::make_unique<FocusFollowingKeyboard>(std::move(keyboard), std::move(focus));
}

} // namespace vocto
