// How the print service's answers about a queue and a job are read.

#include "printer/cups_verdict.hpp"

#include <gtest/gtest.h>

#include <cups/ipp.h>

namespace kelto::test {
namespace {

using Kind = JobVerdict::Kind;

TEST(CupsVerdict, AQueueRefusesOnlyWhenClosedOrStopped) {
  struct Case {
    const char* name;
    QueueStatus queue;
    std::optional<std::string> refusal;
  };
  const Case cases[] = {
      {"healthy", {true, QueueState::Idle, {"none"}}, std::nullopt},
      // Left over from an earlier job: whether it still holds shows in the next one.
      {"idle with an old paper alert", {true, QueueState::Idle, {"media-empty-error"}}, std::nullopt},
      {"not accepting jobs", {false, QueueState::Idle, {}}, "Device unavailable"},
      {"stopped", {true, QueueState::Stopped, {"paused"}}, "Device timeout"},
      {"stopped out of paper", {true, QueueState::Stopped, {"media-needed"}}, "Out of paper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QueueRefusal(c.queue), c.refusal);
  }
}

TEST(CupsVerdict, AJobIsJudgedByItsStateAndThePrintersReasons) {
  const QueueStatus healthy{true, QueueState::Processing, {"none"}};
  const QueueStatus noPaper{true, QueueState::Processing, {"media-empty-error"}};
  struct Case {
    const char* name;
    JobStatus job;
    QueueStatus queue;
    bool timeUp;
    Kind kind;
    std::string message = "";
  };
  const Case cases[] = {
      {"completed despite an old alert", {JobState::Completed, {}}, noPaper, false, Kind::Printed},
      {"processing", {JobState::Processing, {}}, healthy, false, Kind::Follow},
      {"pending at the end of the time", {JobState::Pending, {}}, healthy, true, Kind::Printed},
      {"processing while out of paper", {JobState::Processing, {}}, noPaper, false, Kind::Follow},
      {"still out of paper at the end", {JobState::Processing, {}}, noPaper, true, Kind::Failed, "Out of paper"},
      {"offline at the end", {JobState::Processing, {}}, {true, QueueState::Processing, {"offline-report"}}, true,
       Kind::Failed, "Device timeout"},
      {"a warning at the end", {JobState::Processing, {}}, {true, QueueState::Processing, {"toner-low-warning"}},
       true, Kind::Printed},
      {"another error at the end", {JobState::Processing, {}}, {true, QueueState::Processing, {"cover-open-error"}},
       true, Kind::Failed, "Device I/O error"},
      {"queue stopped under it", {JobState::Pending, {}}, {true, QueueState::Stopped, {"paused"}}, false,
       Kind::Failed, "Device timeout"},
      {"aborted", {JobState::Aborted, {}}, healthy, false, Kind::Failed, "Device fault"},
      {"aborted out of paper", {JobState::Aborted, {}}, noPaper, false, Kind::Failed, "Out of paper"},
      {"canceled", {JobState::Canceled, {}}, healthy, false, Kind::Failed, "Device I/O error"},
      {"stopped", {JobState::Stopped, {}}, healthy, false, Kind::Failed, "Device timeout"},
      {"held as asked", {JobState::Held, {"job-hold-until-specified"}}, healthy, false, Kind::Follow},
      {"held as asked at the end", {JobState::Held, {"job-hold-until-specified"}}, healthy, true, Kind::Printed},
      {"held after a failure", {JobState::Held, {"resources-are-not-ready"}}, healthy, false, Kind::Failed,
       "Device I/O error"},
      {"held out of paper", {JobState::Held, {}}, noPaper, false, Kind::Failed, "Out of paper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobVerdict verdict = JudgeJob(c.job, c.queue, c.timeUp);
    EXPECT_EQ(verdict.kind, c.kind);
    EXPECT_EQ(verdict.message, c.message);
  }
}

TEST(CupsVerdict, ARefusedRequestGivesTheMessageOfItsStatus) {
  const std::pair<int, const char*> cases[] = {
      {IPP_STATUS_ERROR_NOT_FOUND, "Device unavailable"},
      {IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, "Device unavailable"},
      {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, "Device timeout"},
      {IPP_STATUS_ERROR_BUSY, "Device timeout"},
      {IPP_STATUS_ERROR_DEVICE, "Device fault"},
      {IPP_STATUS_ERROR_FORBIDDEN, "Device I/O error"},
      {IPP_STATUS_ERROR_INTERNAL, "Device I/O error"},
  };
  for (const auto& [status, message] : cases) {
    SCOPED_TRACE(status);
    EXPECT_EQ(RequestFailureMessage(status), message);
  }
}

}  // namespace
}  // namespace kelto::test
