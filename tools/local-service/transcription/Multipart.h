#pragma once

#include <QByteArray>
#include <QMap>

#include <optional>

namespace vocto::local {

/// The parts of a multipart/form-data body by name. None when the body or its content type is not well formed.
std::optional<QMap<QByteArray, QByteArray>> formParts(const QByteArray& contentType, const QByteArray& body);

} // namespace vocto::local
