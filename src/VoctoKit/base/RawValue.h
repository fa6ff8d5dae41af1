#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace vocto {

/// The stored name of one enumerator. An enumeration declares its table beside itself:
///
///     constexpr auto rawValues(Mode) { return std::to_array<RawValue<Mode>>({{Mode::hold, "hold"}}); }
template <typename Enum>
struct RawValue {
    Enum value;
    const char* name;
};

template <typename Enum>
concept HasRawValues = std::is_enum_v<Enum> && requires(Enum value) { rawValues(value); };

template <HasRawValues Enum>
QString rawValue(Enum value)
{
    for (const auto& entry : rawValues(value)) {
        if (entry.value == value)
            return QString::fromUtf8(entry.name);
    }
    return {};
}

template <HasRawValues Enum>
std::optional<Enum> fromRawValue(const QString& name)
{
    for (const auto& entry : rawValues(Enum{})) {
        if (name == entry.name)
            return entry.value;
    }
    return std::nullopt;
}

template <HasRawValues Enum>
std::vector<Enum> allCases()
{
    std::vector<Enum> cases;
    for (const auto& entry : rawValues(Enum{}))
        cases.push_back(entry.value);
    return cases;
}

} // namespace vocto
