#pragma once

namespace vocto {

namespace VoctoConstants {
inline constexpr auto bundleID = "com.marden.vocto";
inline constexpr auto appGroupID = "group.com.marden.vocto";
} // namespace VoctoConstants

namespace VoctoKit {
inline constexpr auto version = "0.1.0";
} // namespace VoctoKit

} // namespace vocto
