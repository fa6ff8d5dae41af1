#pragma once

namespace vocto::local {

class Router;

/// The on-device models' configuration, open to anyone: the service has no other to offer than the application's
/// own built-in document, so that is what it serves.
void addConfigRoutes(Router& router);

} // namespace vocto::local
