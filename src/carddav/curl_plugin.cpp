// kelto-curl.so: the HTTP client behind the plugin's one function.

#include "carddav/curl_plugin.hpp"

#include <string>
#include <string_view>

#include "carddav/curl_client.hpp"

namespace {

// Splits the joined header text back into lines without their '\n': "A: 1\nB: 2\n" gives "A: 1"
// and "B: 2". A last line without '\n' is kept, and an empty text gives no lines.
std::vector<std::string> HeaderLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    // npos is treated apart because npos + 1 wraps to 0: nothing would be removed and the loop
    // would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int kelto_http_exchange(const char* method, const char* url,
                                                                          const char* headers, const char* body,
                                                                          std::size_t bodySize, const char* user,
                                                                          const char* password, const char* caFile,
                                                                          const KeltoHttpAnswer* answer) {
  // A std::exception stops here and becomes a failure call and a 1, since the caller's side of the
  // boundary is plain C.
  try {
    const kelto::carddav::HttpResponse response = kelto::carddav::CurlExchange(
        {method, url, HeaderLines(headers), std::string(body, bodySize), user, password, caFile});
    // The pointers handed out belong to response, which dies on return, so the callbacks must copy
    // what they keep.
    answer->status(answer->context, response.Status);
    answer->header(answer->context, "ETag", response.Etag.c_str());
    answer->header(answer->context, "Location", response.Location.c_str());
    answer->body(answer->context, response.Body.data(), response.Body.size());
    return 0;
  } catch (const std::exception& failure) {
    answer->failure(answer->context, failure.what());
  }
  return 1;
}
