#pragma once

#include "VoctoKit/base/Json.h"
#include "VoctoKit/service/ServiceSession.h"
#include "VoctoKit/service/SnakeCase.h"
#include "VoctoKit/service/VoctoError.h"

namespace vocto {

/// An HTTP answer of the service, and the rules that every endpoint reads it by.
struct Answer {
    int status = 0;
    QByteArray body;

    /// The body as UTF-8 text, or `fallback` when it is not valid UTF-8.
    QString text(const QString& fallback) const;
    /// The code of the service's error body {"error": {"code": ...}}; none when the body is not one.
    std::optional<QString> errorCode() const;

    /// Passes on the one success status. 401 throws `unauthorized`; any other status the endpoint's own case with
    /// the status and the body's text (or `fallback`).
    const Answer& expect(int success, ServerFailure failure, const QString& fallback = "Unknown error") const;

    template <typename T>
    T decode() const
    {
        return json::decode<T>(body);
    }
    /// For answers whose keys come in snake case and whose records name them in lower camel case.
    template <typename T>
    T decodeFromSnakeCase() const
    {
        return json::fromValue<T>(fromSnakeCase(json::parse(body)));
    }
};

} // namespace vocto
