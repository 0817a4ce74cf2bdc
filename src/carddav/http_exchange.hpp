#pragma once
// One HTTP request and its answer as the address-book protocol uses them:
// plain data, so that the client behind it can be the libcurl plugin, the
// client linked in (the tests) or a script.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelto::carddav {

struct HttpRequest {
  std::string Method;  // "PROPFIND", "REPORT", "PUT", ...
  std::string Url;
  std::vector<std::string> Headers;  // "Name: value"
  std::string Body;
  std::string User;
  std::string Password;
  std::string CaFile;  // a private authority's certificate; "" for the system's
};

struct HttpResponse {
  long Status = 0;
  std::string Etag;      // the ETag header, quotes kept
  std::string Location;  // where a redirect points
  std::string Body;
};

// The server could not be reached or talked to at all: "HOST: connection
// refused". An HTTP status, however bad, is an answer and no HttpFailure.
class HttpFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using HttpExchange = std::function<HttpResponse(const HttpRequest&)>;

}  // namespace kelto::carddav
