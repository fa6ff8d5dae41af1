#include "account/TextRoutes.h"

#include "server/Router.h"

#include "VoctoKit/base/Json.h"
#include "VoctoKit/data/ToneDefinition.h"
#include "VoctoKit/service/TranscriptionRecords.h"

namespace vocto::local {

namespace {

QJsonValue tones()
{
    return json::toValue(TonesResponse{{ToneDefinition{"none", "None", "The text as it was spoken, without rewriting.",
        {{"uk", QString::fromUtf8("Без змін")}},
        {{"uk", QString::fromUtf8("Текст так, як його сказано, без переписування.")}}}}});
}

Reply format(const Request& request)
{
    const auto body = requestObject(request);
    try {
        const auto text = json::required<QString>(body, "text");
        refuseRewriting(json::optional<bool>(body, "translate").value_or(false),
            json::optional<QString>(body, "tone").value_or("none"));
        return Reply::json(json::toValue(FormatResponse{text}));
    } catch (const json::DecodingError& error) {
        throw ApiError::badRequest(messageOf(error));
    }
}

} // namespace

void refuseRewriting(bool translate, const QString& tone)
{
    if (translate)
        throw ApiError(422, "translation_unsupported", "The local service cannot translate.");
    if (tone != "none")
        throw ApiError(422, "tone_unsupported",
            QString("The local service has no tone \"%1\"; it offers only \"none\".").arg(tone));
}

void addTextRoutes(Router& router)
{
    using enum Router::Access;
    router.add(Method::get, "/v1/tones", signedIn, [](const Request&) { return Reply::json(tones()); });
    router.add(Method::post, "/v1/format", signedIn, format);
    // The service knows no outside speech provider to hand out tokens for.
    router.add(Method::get, "/v1/deepgram/token", signedIn, [](const Request&) -> Reply {
        throw ApiError(501, "not_supported", "The local service has no outside streaming speech provider.");
    });
}

} // namespace vocto::local
