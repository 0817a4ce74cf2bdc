#pragma once
// A print service of the test's own: cupsd with its configuration, spool,
// logs and backends in a temporary directory, listening only on a free
// loopback port, stopped and removed again at the end. It runs as the test
// user, or as root when the tests do.
//
// Backends it brings, for queues made with AddQueue:
//   capture:FILE  appends each job's bytes to FILE and a line
//                 "title|document format" to FILE.jobs
//   nopaper:      reports media-empty-error and fails
//   jam:          fails without a reason
//   offline:      reports offline-report and never finishes
//   slow:         never finishes

#include <memory>
#include <string>

namespace kelto::test {

// A loopback port free at the moment of asking; nobody listens on it.
int FreeLoopbackPort();

// A print service that takes connections on a loopback port and never
// answers a request.
class DeafPrintService {
 public:
  DeafPrintService();
  ~DeafPrintService();
  DeafPrintService(const DeafPrintService&) = delete;
  DeafPrintService& operator=(const DeafPrintService&) = delete;
  // "127.0.0.1:PORT"
  std::string Address() const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

class CupsServer {
 public:
  // A running server, or nullptr with the reason in whyNot.
  static std::unique_ptr<CupsServer> Start(std::string& whyNot);
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  // "127.0.0.1:PORT", for CUPS_SERVER or cupsSetServer.
  const std::string& Address() const { return address_; }
  const std::string& Dir() const { return dir_; }

  // Adds an enabled raw queue accepting jobs; options go to lpadmin as
  // they stand (e.g. "-o printer-error-policy=abort-job"). False when
  // lpadmin fails.
  bool AddQueue(const std::string& name, const std::string& device, const std::string& options = "");
  // A raw queue on the capture backend; gives the file its jobs reach.
  std::string AddCaptureQueue(const std::string& name);
  // Runs a command of the print system (lpadmin, cupsreject, cupsdisable,
  // lpstat, ...) against this server: "cupsreject q" runs
  // "cupsreject -h ADDRESS q". Its exit status; output in *out if given.
  int Run(const std::string& command, const std::string& arguments, std::string* out = nullptr) const;
  // How many jobs of the queue are not yet finished.
  int ActiveJobs(const std::string& queue) const;

 private:
  CupsServer() = default;
  void Populate() const;  // the configuration's directories and the backends
  bool Launch(std::string& whyNot);
  void Stop();

  std::string dir_;
  std::string address_;
  int pid_ = -1;
};

}  // namespace kelto::test
