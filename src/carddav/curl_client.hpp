#pragma once
// The HTTP client of the sync, on libcurl: TLS with the system's
// certificates (or the one named), Basic or Digest authentication as the
// server asks, redirects not followed (discovery follows them itself).
// Throws HttpFailure when there is no answer.

#include "carddav/http_exchange.hpp"

namespace kelto::carddav {

HttpResponse CurlExchange(const HttpRequest& request);

}  // namespace kelto::carddav
