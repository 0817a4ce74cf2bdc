/*
 * Makes the plugin's C function look like any other HttpExchange. Each request is flattened to C
 * strings, and callbacks gather the answer's parts in a local Answer, which is then returned or
 * thrown as an HttpFailure.
 */
#include "carddav/plugin_exchange.hpp"

#include "carddav/curl_plugin.hpp"
#include "system/plugin.hpp"

namespace kelto::carddav {
namespace {

struct Answer {
  HttpResponse response;
  std::string failure;
  bool failed = false;
};

// The lambdas capture nothing, as they must convert to plain function pointers; into travels as
// the context and must outlive the call.
constexpr KeltoHttpAnswer AnswerTo(Answer& into) {
  return {
      &into, [](void* c, long status) { static_cast<Answer*>(c)->response.Status = status; },
      [](void* c, const char* name, const char* value) {
        HttpResponse& r = static_cast<Answer*>(c)->response;
        (std::string_view(name) == "ETag" ? r.Etag : r.Location) = value;
      },
      [](void* c, const char* data, std::size_t size) { static_cast<Answer*>(c)->response.Body.assign(data, size); },
      [](void* c, const char* cause) {
        static_cast<Answer*>(c)->failed = true;
        static_cast<Answer*>(c)->failure = cause;
      }};
}

// The form HeaderLines in the plugin splits again, so a header must not contain '\n' itself.
std::string JoinedHeaders(const std::vector<std::string>& headers) {
  std::string joined;
  for (const std::string& header : headers) joined += header + "\n";
  return joined;
}

}  // namespace

std::optional<HttpExchange> PluginExchange() {
  // Looked up on the first call only; later calls reuse the result, even a failed one.
  static auto exchange = sys::PluginFunction<KeltoHttpFunction>("kelto-curl.so", kKeltoHttpSymbol);
  if (!exchange) return std::nullopt;
  return [](const HttpRequest& request) {
    Answer answer;
    const KeltoHttpAnswer to = AnswerTo(answer);
    // The joined headers are a temporary that lives until this call returns.
    exchange(request.Method.c_str(), request.Url.c_str(), JoinedHeaders(request.Headers).c_str(), request.Body.data(),
             request.Body.size(), request.User.c_str(), request.Password.c_str(), request.CaFile.c_str(), &to);
    if (answer.failed) throw HttpFailure(answer.failure);
    return std::move(answer.response);
  };
}

}  // namespace kelto::carddav
