#pragma once

namespace vocto::local {

class Router;

/// The tone list and the formatting endpoint. The service rewrites nothing: it offers the tone "none" alone, and
/// refuses other tones and translation.
void addTextRoutes(Router& router);

} // namespace vocto::local
