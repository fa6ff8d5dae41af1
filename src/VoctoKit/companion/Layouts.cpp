#include "VoctoKit/companion/Layouts.h"

#include "VoctoKit/base/Text.h"

namespace vocto {

namespace {

QStringList keys(const char* row)
{
    return QString::fromUtf8(row).split(' ');
}

} // namespace

const LetterLayout LetterLayout::english{LayoutID::english, "English", "EN",
    {keys("q w e r t y u i o p"), keys("a s d f g h j k l"), keys("z x c v b n m")}};

const LetterLayout LetterLayout::ukrainian{LayoutID::ukrainian, QString::fromUtf8("Українська"), "UA",
    {keys("й ц у к е н г ш щ з х ї"), keys("ф і в а п р о л д ж є"), keys("я ч с м и т ь б ю")}};

void toggle(ShiftState& state)
{
    state = state == ShiftState::off ? ShiftState::shift : ShiftState::off;
}

void consumeAfterLetter(ShiftState& state)
{
    if (state == ShiftState::shift)
        state = ShiftState::off;
}

QString apply(ShiftState state, const QString& letter)
{
    return state == ShiftState::off ? letter : text::uppercased(letter);
}

bool shouldAutoCapitalize(const std::optional<QString>& precedingText, AutoCapitalization setting)
{
    if (setting == AutoCapitalization::disabled)
        return false;
    const auto trimmed = text::trimmedSpaces(precedingText.value_or(""));
    // A whole character, so that a carriage return and line feed do not count as a line feed.
    const auto last = text::suffix(trimmed, 1);
    return last.isEmpty() || last == "." || last == "!" || last == "?" || last == "\n";
}

} // namespace vocto
