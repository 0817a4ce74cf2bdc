#include "printer/cups_session.hpp"

#include <algorithm>
#include <sys/socket.h>

namespace kelto::printer {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait checks the deadline.
constexpr double kWaitSlice = 0.1;
// How long connecting may take: a print service on the network answers a
// connection well within it, and one that is not there (libcups tries a
// refused connection again and again) is reported without the long wait.
constexpr std::chrono::milliseconds kConnectLimit{1500};

// The print service must never ask at the terminal for a password: a
// request that needs one fails instead.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

}  // namespace

CupsSession::CupsSession(std::chrono::milliseconds timeout) : deadline_(Clock::now() + timeout) {
  cupsSetPasswordCB2(NoPassword, nullptr);
  int msec = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 1, kConnectLimit.count()));
  http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, msec, nullptr);
  if (http_) httpSetTimeout(http_, kWaitSlice, KeepWaiting, this);
}

CupsSession::~CupsSession() {
  if (http_) httpClose(http_);
}

std::string CupsSession::Server() const {
  std::string server = cupsServer();
  if (server.starts_with('/')) return server;
  return server + ":" + std::to_string(ippPort());
}

void CupsSession::Allow(std::chrono::milliseconds more) {
  deadline_ = Clock::now() + more;
  timedOut_ = false;
}

int CupsSession::KeepWaiting(http_t*, void* self) {
  auto* session = static_cast<CupsSession*>(self);
  if (!session->TimeUp()) return 1;
  session->timedOut_ = true;
  return 0;
}

IppResponse CupsSession::Request(ipp_t* request) {
  if (TimedOut()) {
    ippDelete(request);
    return nullptr;
  }
  return IppResponse(cupsDoRequest(http_, request, "/"));
}

std::string QueueUri(const std::string& queue) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   queue.c_str());
  return uri;
}

std::vector<std::string> Keywords(ipp_t* response, const char* name) {
  std::vector<std::string> values;
  if (ipp_attribute_t* attr = ippFindAttribute(response, name, IPP_TAG_KEYWORD))
    for (int i = 0; i < ippGetCount(attr); ++i) values.emplace_back(ippGetString(attr, i, nullptr));
  return values;
}

int EnumValue(ipp_t* response, const char* name, int otherwise) {
  ipp_attribute_t* attr = ippFindAttribute(response, name, IPP_TAG_ENUM);
  return attr ? ippGetInteger(attr, 0) : otherwise;
}

}  // namespace kelto::printer
