#pragma once
// What the print service's answers mean for a printout: the state of a
// queue and of the job sent to it, read as one of the printer messages
// ("Out of paper", "Device timeout", ...) or as printed. No libcups here,
// so that every rule can be tried without a print service.

#include <optional>
#include <string>
#include <vector>

namespace kelto::printer {

// The IPP printer-state and job-state values.
enum class QueueState { Idle = 3, Processing = 4, Stopped = 5 };
enum class JobState { Pending = 3, Held, Processing, Stopped, Canceled, Aborted, Completed };

struct QueueStatus {
  bool accepting = true;
  QueueState state = QueueState::Idle;
  std::vector<std::string> reasons;  // printer-state-reasons, e.g. "media-empty-error"
};

struct JobStatus {
  JobState state = JobState::Pending;
  std::vector<std::string> reasons;  // job-state-reasons
};

struct JobVerdict {
  enum class Kind { Follow, Printed, Failed };
  Kind kind;
  std::string message;  // for Failed
};

// Why a queue cannot take a printout now, before anything is sent to it.
std::optional<std::string> QueueRefusal(const QueueStatus& queue);

// A job followed after sending: still to follow, printed (or safely queued
// once the time is up), or failed with its message.
JobVerdict JudgeJob(const JobStatus& job, const QueueStatus& queue, bool timeUp);

// The message for a request the print service refused with an IPP status.
std::string RequestFailureMessage(int ippStatus);

}  // namespace kelto::printer
