#pragma once

#include "VoctoKit/base/RawValue.h"

#include <QStringList>

#include <optional>
#include <vector>

/// The companion keyboard's layouts and its shift key.
namespace vocto {

enum class LayoutID { numeric, english, ukrainian };

constexpr auto rawValues(LayoutID)
{
    return std::to_array<RawValue<LayoutID>>(
        {{LayoutID::numeric, "numeric"}, {LayoutID::english, "english"}, {LayoutID::ukrainian, "ukrainian"}});
}

/// A layout of letter keys. There is none for the numeric layout.
struct LetterLayout {
    LayoutID id;
    /// In the layout's own language.
    QString localizedName;
    QString badge;
    /// Top row first, each row from left to right.
    std::vector<QStringList> rows;

    static const LetterLayout english;
    static const LetterLayout ukrainian;
};

enum class ShiftState { off, shift, capsLock };

/// A tap on the shift key: on from off, else off.
void toggle(ShiftState& state);
/// After a letter: a single shift ends, caps lock stays.
void consumeAfterLetter(ShiftState& state);
/// The letter as the state types it.
QString apply(ShiftState state, const QString& letter);

enum class AutoCapitalization { disabled, enabled };

/// Whether the next letter starts a sentence: after nothing, after ".", "!" or "?" and after a line feed, spaces and
/// tabs aside.
bool shouldAutoCapitalize(const std::optional<QString>& precedingText, AutoCapitalization setting);

} // namespace vocto
