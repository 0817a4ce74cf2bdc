#include "carddav/curl_client.hpp"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <string_view>

#include "carddav/dav_url.hpp"

namespace kelto::carddav {
namespace {

constexpr long kConnectSeconds = 15;
// A slow server is waited for, a silent one given up: no byte for a minute.
constexpr long kLowSpeedSeconds = 60;

size_t CollectBody(char* data, size_t size, size_t count, void* out) {
  static_cast<HttpResponse*>(out)->Body.append(data, size * count);
  return size * count;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

bool NameIs(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':') return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
  return true;
}

// Each header line of the answer; a redirect's or a 100's headers come
// first and are overwritten by the final answer's.
size_t CollectHeader(char* data, size_t size, size_t count, void* out) {
  auto& response = *static_cast<HttpResponse*>(out);
  const std::string_view line(data, size * count);
  if (NameIs(line, "etag")) response.Etag = Trimmed(line.substr(5));
  if (NameIs(line, "location")) response.Location = Trimmed(line.substr(9));
  return size * count;
}

// The cause as a person reads it, after the host; detail is libcurl's own
// account of the failure, where it gave one.
std::string Cause(CURLcode code, const std::string& detail, const std::string& url) {
  const std::string host = HostOf(url);
  switch (code) {
    case CURLE_COULDNT_CONNECT: return host + ": connection refused";
    case CURLE_COULDNT_RESOLVE_HOST: return host + ": no such host";
    case CURLE_OPERATION_TIMEDOUT: return host + ": no answer in time";
    case CURLE_PEER_FAILED_VERIFICATION:
      return host + ": the server's certificate could not be verified" + (detail.empty() ? "" : " (" + detail + ")") +
             ": a private authority's certificate is given with --cacert FILE";
    case CURLE_SSL_CACERT_BADFILE: return host + ": the authority's certificate could not be read";
    default: break;
  }
  return host + ": " + (detail.empty() ? curl_easy_strerror(code) : detail);
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// One handle a thread, kept from request to request, so that its
// connection to the server is used again instead of a new one each time.
CURL* ThreadHandle() {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (initialised != CURLE_OK) throw HttpFailure("the HTTP library could not start");
  thread_local CurlHandle curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw HttpFailure("the HTTP library could not start");
  curl_easy_reset(curl.get());
  return curl.get();
}

constexpr long kAnyAuth = CURLAUTH_BASIC | CURLAUTH_DIGEST;

// The authentication a server asked for, once it has: Basic alone is then
// sent with each request, where the choice of two is asked for by a 401
// each time.
struct KnownAuth {
  std::string Host, User;
  long Methods = kAnyAuth;
};

KnownAuth& Known() {
  thread_local KnownAuth known;
  return known;
}

long AuthFor(const HttpRequest& request) {
  const KnownAuth& known = Known();
  return known.Host == HostOf(request.Url) && known.User == request.User ? known.Methods : kAnyAuth;
}

void NoteAuth(CURL* h, const HttpRequest& request) {
  long offered = 0;
  if (curl_easy_getinfo(h, CURLINFO_HTTPAUTH_AVAIL, &offered) != CURLE_OK) return;
  if (offered == CURLAUTH_BASIC) Known() = {HostOf(request.Url), request.User, CURLAUTH_BASIC};
}

}  // namespace

HttpResponse CurlExchange(const HttpRequest& request) {
  CURL* h = ThreadHandle();
  HeaderList headers(nullptr, curl_slist_free_all);
  for (const std::string& header : request.Headers) headers.reset(curl_slist_append(headers.release(), header.c_str()));
  // A body is sent at once, not held back for a "100 Continue" some
  // servers never send.
  headers.reset(curl_slist_append(headers.release(), "Expect:"));
  HttpResponse response;
  curl_easy_setopt(h, CURLOPT_URL, request.Url.c_str());
  curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  if (!request.Body.empty() || request.Method == "PUT") {
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.Body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
  }
  if (!request.User.empty()) {
    curl_easy_setopt(h, CURLOPT_HTTPAUTH, AuthFor(request));
    curl_easy_setopt(h, CURLOPT_USERNAME, request.User.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, request.Password.c_str());
  }
  if (!request.CaFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, request.CaFile.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &response);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, CollectHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &response);
  char detail[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
  const CURLcode code = curl_easy_perform(h);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
  if (code != CURLE_OK) throw HttpFailure(Cause(code, detail, request.Url));
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.Status);
  if (!request.User.empty()) NoteAuth(h, request);
  return response;
}

}  // namespace kelto::carddav
