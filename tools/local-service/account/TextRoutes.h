#pragma once

#include <QString>

namespace vocto::local {

class Router;

/// Throws the service's refusal of a translation or of a tone other than "none", on every road that is asked for one.
void refuseRewriting(bool translate, const QString& tone);

/// The tone list and the formatting endpoint. The service rewrites nothing: it offers the tone "none" alone, and
/// refuses other tones and translation.
void addTextRoutes(Router& router);

} // namespace vocto::local
