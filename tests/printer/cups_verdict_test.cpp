// How the print service's answers about a queue and a job are read.

#include "printer/cups_verdict.hpp"

#include <gtest/gtest.h>

#include <cups/ipp.h>

namespace kelto::test {
namespace {

using Kind = printer::JobVerdict::Kind;

// Feeds hand-built queue states, job states and IPP status codes to three functions and compares
// the outcome and the message each one gives. QueueRefusal sees the queue alone, JudgeJob weighs a
// job against its queue and the time left to it, and RequestFailureMessage turns a status code
// into a message. Each test is a table whose rows stand alone, so a row can be added without
// touching the others. The trace in each loop tells which row failed.
TEST(CupsVerdict, AQueueRefusesOnlyWhenClosedOrStopped) {
  struct Case {
    const char* name;
    printer::QueueStatus queue;
    // Empty means the queue is not refused; a refusal carries the message itself. Comparing whole
    // optionals catches both a wrong message and a refusal where none is due.
    std::optional<std::string> refusal;
  };
  const Case cases[] = {
      {"healthy", {true, printer::QueueState::Idle, {"none"}}, std::nullopt},
      // Left over from an earlier job: whether it still holds shows in the next one.
      {"idle with an old paper alert", {true, printer::QueueState::Idle, {"media-empty-error"}}, std::nullopt},
      {"not accepting jobs", {false, printer::QueueState::Idle, {}}, "Device unavailable"},
      {"stopped", {true, printer::QueueState::Stopped, {"paused"}}, "Device timeout"},
      {"stopped out of paper", {true, printer::QueueState::Stopped, {"media-needed"}}, "Out of paper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printer::QueueRefusal(c.queue), c.refusal);
  }
}

TEST(CupsVerdict, AJobIsJudgedByItsStateAndThePrintersReasons) {
  const printer::QueueStatus healthy{true, printer::QueueState::Processing, {"none"}};
  // The queue is Processing, not Stopped, so rows using it test the alert on its own rather than a
  // stopped queue.
  const printer::QueueStatus noPaper{true, printer::QueueState::Processing, {"media-empty-error"}};
  struct Case {
    const char* name;
    printer::JobStatus job;
    printer::QueueStatus queue;
    // Decides rows that are otherwise alike: a Processing job with media-empty-error is followed
    // while this is false and fails with "Out of paper" once it is true. With toner-low-warning
    // the end of the time gives Printed instead, as a warning is no failure.
    bool timeUp;
    Kind kind;
    // Printed and Follow rows leave this empty, and the loop compares it for them too, so a
    // verdict that is no failure must carry no message.
    std::string message = "";
  };
  const Case cases[] = {
      // clang-format off
      {"completed despite an old alert", {printer::JobState::Completed, {}}, noPaper, false, Kind::Printed},
      {"processing", {printer::JobState::Processing, {}}, healthy, false, Kind::Follow},
      {"pending at the end of the time", {printer::JobState::Pending, {}}, healthy, true, Kind::Printed},
      {"processing while out of paper", {printer::JobState::Processing, {}}, noPaper, false, Kind::Follow},
      {"still out of paper at the end", {printer::JobState::Processing, {}}, noPaper, true, Kind::Failed, "Out of paper"},
      {"offline at the end", {printer::JobState::Processing, {}}, {true, printer::QueueState::Processing, {"offline-report"}}, true,
       Kind::Failed, "Device timeout"},
      {"a warning at the end", {printer::JobState::Processing, {}}, {true, printer::QueueState::Processing, {"toner-low-warning"}},
       true, Kind::Printed},
      {"another error at the end", {printer::JobState::Processing, {}}, {true, printer::QueueState::Processing, {"cover-open-error"}},
       true, Kind::Failed, "Device I/O error"},
      {"queue stopped under it", {printer::JobState::Pending, {}}, {true, printer::QueueState::Stopped, {"paused"}}, false,
       Kind::Failed, "Device timeout"},
      {"aborted", {printer::JobState::Aborted, {}}, healthy, false, Kind::Failed, "Device fault"},
      {"aborted out of paper", {printer::JobState::Aborted, {}}, noPaper, false, Kind::Failed, "Out of paper"},
      {"canceled", {printer::JobState::Canceled, {}}, healthy, false, Kind::Failed, "Device I/O error"},
      {"stopped", {printer::JobState::Stopped, {}}, healthy, false, Kind::Failed, "Device timeout"},
      {"held as asked", {printer::JobState::Held, {"job-hold-until-specified"}}, healthy, false, Kind::Follow},
      {"held as asked at the end", {printer::JobState::Held, {"job-hold-until-specified"}}, healthy, true, Kind::Printed},
      {"held after a failure", {printer::JobState::Held, {"resources-are-not-ready"}}, healthy, false, Kind::Failed,
       "Device I/O error"},
      {"held out of paper", {printer::JobState::Held, {}}, noPaper, false, Kind::Failed, "Out of paper"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer::JobVerdict verdict = JudgeJob(c.job, c.queue, c.timeUp);
    EXPECT_EQ(verdict.kind, c.kind);
    EXPECT_EQ(verdict.message, c.message);
  }
}

TEST(CupsVerdict, ARefusedRequestGivesTheMessageOfItsStatus) {
  // The status is held as a plain int, so the trace of a failing row shows its number. Different
  // statuses may share a message: FORBIDDEN and INTERNAL both give "Device I/O error".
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
    EXPECT_EQ(printer::RequestFailureMessage(status), message);
  }
}

}  // namespace
}  // namespace kelto::test
