#include "printer/cups_verdict.hpp"

#include <algorithm>
#include <cups/ipp.h>
#include <string_view>

namespace kelto::printer {
namespace {

constexpr const char* kOutOfPaper = "Out of paper";
constexpr const char* kTimeout = "Device timeout";
constexpr const char* kUnavailable = "Device unavailable";
constexpr const char* kFault = "Device fault";
constexpr const char* kIoError = "Device I/O error";

// A reason without its severity: "media-empty-error" is "media-empty".
std::string_view Keyword(std::string_view reason) {
  for (std::string_view suffix : {"-error", "-warning", "-report"})
    if (reason.ends_with(suffix)) return reason.substr(0, reason.size() - suffix.size());
  return reason;
}

bool HasReason(const std::vector<std::string>& reasons, std::initializer_list<std::string_view> keywords) {
  return std::any_of(reasons.begin(), reasons.end(), [&](const std::string& r) {
    return std::find(keywords.begin(), keywords.end(), Keyword(r)) != keywords.end();
  });
}

bool OutOfPaper(const QueueStatus& queue) { return HasReason(queue.reasons, {"media-empty", "media-needed"}); }

// A printer that cannot print until someone sees to it.
std::string NotReady(const QueueStatus& queue) { return OutOfPaper(queue) ? kOutOfPaper : kTimeout; }

// What keeps a queue from printing a job that has not got through in time;
// nothing for a healthy queue, which simply has the job waiting.
std::optional<std::string> Trouble(const QueueStatus& queue) {
  if (OutOfPaper(queue)) return kOutOfPaper;
  bool notReady = HasReason(queue.reasons, {"offline", "paused", "moving-to-paused", "shutdown"});
  if (queue.state == QueueState::Stopped || notReady) return kTimeout;
  bool error = std::any_of(queue.reasons.begin(), queue.reasons.end(),
                           [](const std::string& r) { return std::string_view(r).ends_with("-error"); });
  if (error) return kIoError;
  return std::nullopt;
}

JobVerdict Failed(std::string message) { return {JobVerdict::Kind::Failed, std::move(message)}; }

// A pending or processing job; a held one waits the same way when it was
// asked to be held.
JobVerdict Waiting(const QueueStatus& queue, bool timeUp) {
  if (queue.state == QueueState::Stopped) return Failed(NotReady(queue));
  if (!timeUp) return {JobVerdict::Kind::Follow, {}};
  if (auto trouble = Trouble(queue)) return Failed(*trouble);
  return {JobVerdict::Kind::Printed, {}};
}

}  // namespace

std::optional<std::string> QueueRefusal(const QueueStatus& queue) {
  if (!queue.accepting) return kUnavailable;
  // Other reasons may be left over from an earlier job: the job itself
  // shows whether they still hold.
  if (queue.state == QueueState::Stopped) return NotReady(queue);
  return std::nullopt;
}

JobVerdict JudgeJob(const JobStatus& job, const QueueStatus& queue, bool timeUp) {
  switch (job.state) {
    case JobState::Completed: return {JobVerdict::Kind::Printed, {}};
    case JobState::Aborted: return Failed(OutOfPaper(queue) ? kOutOfPaper : kFault);
    case JobState::Canceled: return Failed(kIoError);
    case JobState::Stopped: return Failed(NotReady(queue));
    case JobState::Held:
      // Held for a hold the job asked for waits like a pending one; held
      // because it could not be sent is a failure of the printer's.
      if (HasReason(job.reasons, {"job-hold-until-specified"})) return Waiting(queue, timeUp);
      return Failed(Trouble(queue).value_or(kIoError));
    case JobState::Pending:
    case JobState::Processing: return Waiting(queue, timeUp);
  }
  return Failed(kIoError);
}

std::string RequestFailureMessage(int ippStatus) {
  switch (ippStatus) {
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_GONE:
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED: return kUnavailable;
    case IPP_STATUS_ERROR_TIMEOUT:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_TEMPORARY: return kTimeout;
    case IPP_STATUS_ERROR_DEVICE: return kFault;
    default: return kIoError;
  }
}

}  // namespace kelto::printer
