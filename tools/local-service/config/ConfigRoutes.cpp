#include "config/ConfigRoutes.h"

#include "server/Router.h"

#include "VoctoLocal/config/LocalConfigService.h"

namespace vocto::local {

void addConfigRoutes(Router& router)
{
    router.add(Method::get, LocalConfigService::path, Router::Access::open,
        [](const Request&) { return Reply::json(json::toValue(LocalModelsConfig::embeddedDefaults())); });
}

} // namespace vocto::local
