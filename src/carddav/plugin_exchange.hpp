#pragma once
// The HTTP client of kelto-curl.so, loaded the first time it is asked for
// (curl_plugin.hpp says why). Nothing when the plugin is not there.

#include <optional>

#include "carddav/http_exchange.hpp"

namespace kelto::carddav {

std::optional<HttpExchange> PluginExchange();

}  // namespace kelto::carddav
