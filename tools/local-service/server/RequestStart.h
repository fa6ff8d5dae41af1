#pragma once

#include <QByteArray>

#include <optional>

namespace vocto::local {

/// Judges the first bytes of a connection: the status of the answer that refuses them when they cannot begin an
/// HTTP/1.1 request, none while they may.
std::optional<int> refusalOfRequestStart(const QByteArray& start);

} // namespace vocto::local
