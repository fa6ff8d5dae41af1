#pragma once

#include "VoctoKit/base/RawValue.h"

#include <optional>

namespace vocto {

/// The choice at that place in a picker that lists every case of `Choice`, or none for a place beyond the list.
template <typename Choice>
std::optional<Choice> choiceAt(int index)
{
    const auto choices = rawValues(Choice{});
    if (index < 0 || index >= static_cast<int>(choices.size()))
        return std::nullopt;
    return choices[static_cast<std::size_t>(index)].value;
}

template <typename Choice>
int indexOf(Choice choice)
{
    const auto choices = rawValues(Choice{});
    for (std::size_t index = 0; index < choices.size(); ++index)
        if (choices[index].value == choice)
            return static_cast<int>(index);
    return 0;
}

} // namespace vocto
