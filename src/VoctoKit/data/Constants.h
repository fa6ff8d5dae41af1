#pragma once

namespace vocto {

namespace VoctoConstants {
inline constexpr auto bundleID = "com.marden.vocto";
inline constexpr auto appGroupID = "group.com.marden.vocto";
/// The platform that this device tells the service it runs, at sign-in and on the socket alike.
inline constexpr auto platform = "linux";
} // namespace VoctoConstants

namespace VoctoKit {
inline constexpr auto version = "0.1.0";
} // namespace VoctoKit

} // namespace vocto
