#pragma once
// One connection to the print service, bounded in time: every wait for it
// (connecting, sending, waiting for an answer) ends at the deadline, so a
// print service that is gone or hangs never holds the program up longer;
// connecting ends sooner still, as a service that is not there is told
// at once.

#include <chrono>
#include <cups/cups.h>
#include <memory>
#include <string>
#include <vector>

namespace kelto::printer {

struct IppDelete {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppResponse = std::unique_ptr<ipp_t, IppDelete>;

class CupsSession {
 public:
  // Connects to the print service that libcups is set up for (CUPS_SERVER,
  // client.conf, or the local one); Connected() tells whether it answered.
  explicit CupsSession(std::chrono::milliseconds timeout);
  ~CupsSession();
  CupsSession(const CupsSession&) = delete;
  CupsSession& operator=(const CupsSession&) = delete;

  bool Connected() const { return http_ != nullptr; }
  // The print service asked for, "host:port" or a socket's path.
  std::string Server() const;
  http_t* Http() const { return http_; }
  // True once a wait has run into the deadline.
  bool TimedOut() const { return timedOut_; }
  bool TimeUp() const { return std::chrono::steady_clock::now() >= deadline_; }
  // A fresh allowance, for tidying up after the deadline has passed.
  void Allow(std::chrono::milliseconds more);

  // Sends a request (taking it over) to the print service; the answer
  // or nullptr, with the reason in cupsLastError().
  IppResponse Request(ipp_t* request);

 private:
  static int KeepWaiting(http_t* http, void* self);

  std::chrono::steady_clock::time_point deadline_;
  http_t* http_ = nullptr;
  bool timedOut_ = false;
};

// The printer-uri of a queue of the print service.
std::string QueueUri(const std::string& queue);
// An attribute's text values, e.g. printer-state-reasons.
std::vector<std::string> Keywords(ipp_t* response, const char* name);
int EnumValue(ipp_t* response, const char* name, int otherwise);

}  // namespace kelto::printer
