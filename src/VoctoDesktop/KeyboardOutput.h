#pragma once

#include "VoctoDesktop/Keys.h"
#include "VoctoKit/base/Async.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vocto {

/// Keys pressed on the user's behalf, into whatever program has the focus.
class KeyboardOutput {
public:
    /// Typing by the keys of the current layout reaches programs that read key codes; typing by characters does not
    /// depend on the layout.
    enum class Typing { layoutKeys, characters };

    virtual ~KeyboardOutput() = default;

    /// Ends when none of those keys is held any more, or after the limit.
    virtual Task<> awaitRelease(std::vector<int> evdevCodes) = 0;
    /// Lets go of the modifier keys that the user still holds, so that they don't change what we type.
    virtual void liftModifiers() = 0;
    virtual void press(KeyCombination combination) = 0;
    /// Ends when the program in front has read every key.
    virtual Task<> type(QString text, Typing typing) = 0;
    /// The window that our keys reach now, to tell one insertion's place from the next; none where the desktop does
    /// not say.
    virtual std::optional<std::uint64_t> focusedWindow() const { return std::nullopt; }
    /// Whether typing by characters gives every character exactly, in native and X programs alike, whatever the
    /// layout: then the automatic insertion types rather than pastes.
    virtual bool typesEveryCharacter() const { return false; }
};

} // namespace vocto
