/*
 * Prints by connecting, settling the queue's name, asking whether the queue can take a job,
 * sending the bytes as one raw document and then polling job and queue until JudgeJob decides. The
 * steps share the session, the queue name and the job number, so their order matters: the requests
 * need the settled name, and a job number above zero tells Fail that there is a job to cancel.
 * Failures the service reports leave as a PrinterFailure.
 */
#include "printer/cups_queue.hpp"

#include <thread>

#include "printer/cups_session.hpp"
#include "printer/cups_verdict.hpp"
#include "printer/printer_failure.hpp"

namespace kelto::printer {
namespace {

using namespace std::chrono_literals;

constexpr const char* kOperation = "printer output";
constexpr const char* kUnavailable = "Device unavailable";
// Between two looks at a job being followed.
constexpr auto kFollowInterval = 50ms;
// How long cancelling a failed job may take once the printout's time is up.
constexpr auto kCancelAllowance = 2s;
constexpr std::size_t kChunk = 64 * 1024;

class CupsPrintout {
 public:
  // The time allowed starts running with the session, so connecting uses up part of it.
  CupsPrintout(std::string queue, std::chrono::milliseconds timeout) : session_(timeout), queue_(std::move(queue)) {}

  void Print(const std::string& title, std::string_view bytes) {
    if (!session_.Connected()) FailUnreachable();
    ChooseQueue();
    if (auto refusal = QueueRefusal(Queue())) Fail(*refusal);
    Send(title, bytes);
    Follow();
  }

 private:
  // why: the cause, where the print service's answer tells one.
  [[noreturn]] void Fail(const std::string& message, std::string why = {}) {
    // After a wait on the service itself has timed out no cancel is tried, as it would only wait
    // on the same connection again. A job judged failed because its time is up has not set that
    // flag and is still cancelled.
    if (job_ > 0 && !session_.TimedOut()) {
      // A printout reported as failed must not come out later as well.
      session_.Allow(kCancelAllowance);
      cupsCancelJob2(session_.Http(), queue_.c_str(), job_, 0);
    }
    // Only this message names the queue: for a queue "lab" that refuses jobs the operation reads
    // "printer output to queue lab" and the cause "queue 'lab' not accepting jobs".
    if (message != kUnavailable) throw PrinterFailure(message, kOperation, why);
    if (queue_.empty())
      throw PrinterFailure(message, std::string(kOperation) + ", no default queue",
                           why.empty() ? "no default queue" : why);
    throw PrinterFailure(message, std::string(kOperation) + " to queue " + queue_,
                         why.empty() ? "queue '" + queue_ + "' not accepting jobs" : why);
  }

  // Nothing was asked, so no queue is to blame.
  [[noreturn]] void FailUnreachable() {
    std::string why = "print service not reachable at " + session_.Server();
    throw PrinterFailure(kUnavailable, std::string(kOperation) + ": " + why, why);
  }

  // The last request failed: a timeout, or what the service said.
  [[noreturn]] void FailRequest() {
    // The timeout is checked first: once it has happened, Request returns null without asking, and
    // cupsLastError may still tell of an earlier request.
    if (session_.TimedOut()) Fail("Device timeout");
    ipp_status_t status = cupsLastError();
    Fail(RequestFailureMessage(status), status == IPP_STATUS_ERROR_NOT_FOUND ? "no queue '" + queue_ + "'" : "");
  }

  void ChooseQueue() {
    if (!queue_.empty()) return;
    const char* name = cupsGetDefault2(session_.Http());
    if (session_.TimedOut()) Fail("Device timeout");
    // The queue name is still empty here, which makes Fail report that there is no default queue.
    if (!name) Fail("Device unavailable");
    queue_ = name;
    // "queue/instance" names a set of options, which a raw job has no use for.
    queue_ = queue_.substr(0, queue_.find('/'));
  }

  QueueStatus Queue() {
    static const char* const kWanted[] = {"printer-state", "printer-state-reasons", "printer-is-accepting-jobs"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, QueueUri(queue_).c_str());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, kWanted);
    IppResponse response = session_.Request(request);
    // IPP_STATUS_OK_CONFLICTING is itself a success code, so an answer that ignored some
    // attributes still counts.
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) FailRequest();
    QueueStatus status;
    ipp_attribute_t* accepting = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    // What the service leaves out counts in the queue's favour: accepting, idle and without
    // reasons, so that only a stated obstacle stops the printout.
    status.accepting = !accepting || ippGetBoolean(accepting, 0);
    status.state = static_cast<QueueState>(EnumValue(response.get(), "printer-state", IPP_PSTATE_IDLE));
    status.reasons = Keywords(response.get(), "printer-state-reasons");
    return status;
  }

  JobStatus Job() {
    static const char* const kWanted[] = {"job-state", "job-state-reasons"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, QueueUri(queue_).c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
    IppResponse response = session_.Request(request);
    // A service that keeps no history forgets a job as soon as it is done.
    if (response && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) return {JobState::Completed, {}};
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) FailRequest();
    // A missing state reads as pending, so the job is followed further; a value outside the enum
    // falls through JudgeJob's switch to an I/O error.
    return {static_cast<JobState>(EnumValue(response.get(), "job-state", IPP_JSTATE_PENDING)),
            Keywords(response.get(), "job-state-reasons")};
  }

  void Send(const std::string& title, std::string_view bytes) {
    http_t* http = session_.Http();
    // The number is kept in the member at once, so that a failure in any later step cancels the
    // job.
    job_ = cupsCreateJob(http, queue_.c_str(), title.c_str(), 0, nullptr);
    if (job_ <= 0) FailRequest();
    if (cupsStartDocument(http, queue_.c_str(), job_, title.c_str(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE)
      FailRequest();
    // 150000 bytes go out as 65536, 65536 and 18928. Empty input skips the loop and sends an empty
    // document.
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
      std::string_view chunk = bytes.substr(at, kChunk);
      if (cupsWriteRequestData(http, chunk.data(), chunk.size()) != HTTP_STATUS_CONTINUE) {
        // Finishing fetches the service's answer, and with it the status that FailRequest turns
        // into a message.
        cupsFinishDocument(http, queue_.c_str());
        FailRequest();
      }
    }
    if (cupsFinishDocument(http, queue_.c_str()) > IPP_STATUS_OK_CONFLICTING) FailRequest();
  }

  void Follow() {
    for (;;) {
      // Read before the requests, so that a last verdict rests on answers fetched after the time
      // was up. A pending job in an idle queue without reasons is followed until then and counts
      // as printed in the next round.
      bool timeUp = session_.TimeUp();
      JobStatus job = Job();
      JobVerdict verdict = JudgeJob(job, Queue(), timeUp);
      if (verdict.kind == JobVerdict::Kind::Printed) return;
      if (verdict.kind == JobVerdict::Kind::Failed) Fail(verdict.message);
      std::this_thread::sleep_for(kFollowInterval);
    }
  }

  CupsSession session_;
  std::string queue_;
  int job_ = 0;
};

}  // namespace

void PrintToCupsQueue(const std::string& queue, const std::string& title, std::string_view bytes,
                      std::chrono::milliseconds timeout) {
  // The object lives for this one call, and its session closes the connection when it goes.
  CupsPrintout(queue, timeout).Print(title, bytes);
}

}  // namespace kelto::printer
