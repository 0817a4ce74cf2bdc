/*
 * Runs a private cupsd for the tests and drives it with the print system's own command line tools.
 * Start makes a temporary directory, Populate fills it with folders and shell script backends, and
 * Launch writes the configuration for a fresh port, forks cupsd and polls until the port takes a
 * connection. From then on address_ leads Run to the server, and AddQueue and ActiveJobs go
 * through Run. A pid_ above zero means a child is left to stop, and the destructor stops it before
 * removing the directory it writes to.
 */
#include "support/cups_server.hpp"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kelto::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Debian's cups-daemon: the server, and the helper it starts backends through.
constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kCupsExec = "/usr/lib/cups/daemon/cups-exec";
// The assignment stands in front of the command in the same shell line, so the tools kept in the
// sbin directories are found without changing the test's own PATH.
constexpr const char* kToolPath = "PATH=\"$PATH:/usr/sbin:/sbin\" ";

// The name serves twice: as the script's file name in bin/backend and as the scheme of the device
// URI, by which cupsd finds the script.
struct Backend {
  const char* name;
  const char* body;  // after the discovery answer; the job is in $6 or on stdin
};

// For capture, the shell strips the scheme from the URI: capture:/tmp/q.prn writes to /tmp/q.prn.
// The scripts that hang use exec, so sleep takes over the shell's process and a signal sent to the
// backend ends it directly.
const Backend kBackends[] = {
    {"capture",
     "out=${DEVICE_URI#capture:}\n"
     "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi >> \"$out\" || exit 1\n"
     "printf '%s|%s\\n' \"$3\" \"$CONTENT_TYPE\" >> \"$out.jobs\"\n"},
    {"nopaper", "echo 'STATE: +media-empty-error' >&2\nexit 1\n"},
    {"jam", "echo 'ERROR: the printer failed' >&2\nexit 1\n"},
    {"offline", "echo 'STATE: +offline-report' >&2\nexec sleep 60\n"},
    {"slow", "exec sleep 60\n"},
};

// The temporary stream closes at the end of its statement, so the text is written out before the
// permissions change. The default suits configuration files; scripts need owner_all to be run.
void WriteFile(const fs::path& path, const std::string& text,
               fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
  std::ofstream(path) << text;
  fs::permissions(path, perms);
}

sockaddr_in Loopback(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

// A socket bound to a free loopback port, and the port; -1 when none.
int BindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr = Loopback(0);
  socklen_t len = sizeof addr;
  // Binding to port 0 lets the kernel choose, so getsockname has to follow to learn which port it
  // was. On failure the caller's port keeps its value.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

// A completed connect is enough here; no request is sent.
bool Answers(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr = Loopback(port);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

// A file that cannot be opened reads as an empty string, so a log cupsd never wrote adds nothing
// to the message.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// No authentication and no sharing: the server is this test's alone.
std::string CupsdConf(int port) {
  return "Listen 127.0.0.1:" + std::to_string(port) +
         "\n"
         "LogLevel info\n"
         "Browsing No\n"
         "WebInterface No\n"
         "DefaultAuthType None\n"
         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
}

// These paths must match the folders made by Populate. With dir /tmp/a the first line reads
// "ServerRoot /tmp/a/conf", and ServerBin makes cupsd look for backends in /tmp/a/bin/backend.
std::string CupsFilesConf(const fs::path& dir) {
  auto line = [&](const char* key, const char* sub) { return std::string(key) + " " + (dir / sub).string() + "\n"; };
  return line("ServerRoot", "conf") + line("ServerBin", "bin") + line("RequestRoot", "spool") +
         line("TempDir", "spool/tmp") + line("StateDir", "state") + line("CacheDir", "cache") +
         line("AccessLog", "log/access_log") + line("ErrorLog", "log/error_log") + line("PageLog", "log/page_log");
}

}  // namespace

// The socket is closed again before returning, so the port is not reserved. Gives -1 when none
// could be bound.
int FreeLoopbackPort() {
  int port = -1;
  int fd = BindLoopback(port);
  if (fd >= 0) ::close(fd);
  return port;
}

// Nothing calls accept: the kernel completes connections into the listen queue, so a client
// connects and then waits for a reply.
DeafPrintService::DeafPrintService() {
  fd_ = BindLoopback(port_);
  if (fd_ >= 0) ::listen(fd_, 8);
}

DeafPrintService::~DeafPrintService() {
  if (fd_ >= 0) ::close(fd_);
}

std::string DeafPrintService::Address() const { return "127.0.0.1:" + std::to_string(port_); }

std::unique_ptr<CupsServer> CupsServer::Start(std::string& whyNot) {
  for (const char* needed : {kCupsd, kCupsExec})
    if (::access(needed, X_OK) != 0) {
      whyNot = std::string("no ") + needed + " (Debian: cups-daemon)";
      return nullptr;
    }
  std::unique_ptr<CupsServer> server(new CupsServer);
  // mkdtemp replaces the six X in place, hence the writable string. dir_ is set after it succeeds,
  // so on failure the destructor finds dir_ empty and removes nothing.
  std::string pattern = (fs::temp_directory_path() / "kelto-cups-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    whyNot = "no temporary directory";
    return nullptr;
  }
  server->dir_ = pattern;
  server->Populate();
  // Another program may take the free port before cupsd does.
  for (int attempt = 0; attempt < 3; ++attempt)
    if (server->Launch(whyNot)) return server;
  // whyNot now holds the reason of the last attempt.
  return nullptr;
}

// Scripts share a head that answers a call without arguments with a device line, for jam: direct
// jam "Unknown" "test jam". With job arguments they go on to their body.
void CupsServer::Populate() const {
  fs::path dir = dir_;
  for (const char* sub : {"conf", "bin/backend", "spool/tmp", "state", "cache", "log", "out"})
    fs::create_directories(dir / sub);
  // ServerBin points into the temporary directory, so the system's helper programs, cups-exec
  // among them, must be reachable from there.
  fs::create_directory_symlink(fs::path(kCupsExec).parent_path(), dir / "bin/daemon");
  // Owner-only backends run as their owner, the user running the tests.
  for (const Backend& b : kBackends)
    WriteFile(dir / "bin/backend" / b.name,
              std::string("#!/bin/sh\nif [ $# -eq 0 ]; then echo 'direct ") + b.name + " \"Unknown\" \"test " + b.name +
                  "\"'; exit 0; fi\n" + b.body,
              fs::perms::owner_all);
}

// Takes a new port and rewrites both files on each call, so a retry keeps nothing of the failed
// attempt. On false the child has been reaped and whyNot is set.
bool CupsServer::Launch(std::string& whyNot) {
  fs::path dir = dir_;
  int port = FreeLoopbackPort();
  address_ = "127.0.0.1:" + std::to_string(port);
  WriteFile(dir / "conf/cupsd.conf", CupsdConf(port));
  WriteFile(dir / "conf/cups-files.conf", CupsFilesConf(dir));
  std::string conf = (dir / "conf/cupsd.conf").string(), files = (dir / "conf/cups-files.conf").string();
  std::string output = (dir / "log/cupsd.out").string();
  // The -f option keeps cupsd in the foreground, so pid_ stays the server's own. A failed exec
  // ends the child with 127, which the loop below sees as an early end.
  pid_ = ::fork();
  if (pid_ == 0) {
    int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::execl(kCupsd, "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
    if (Answers(port)) return true;
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // The child is reaped by now; clearing pid_ keeps Stop from signalling a number the system
      // may give to another process.
      pid_ = -1;
      std::string said = ReadAll(output) + ReadAll(dir / "log/error_log");
      // Keeps the last 600 characters, where the cause tends to be: of 1000 it starts at 400, of
      // 200 at 0.
      whyNot = "cupsd ended at once: " + said.substr(said.size() > 600 ? said.size() - 600 : 0);
      return false;
    }
    std::this_thread::sleep_for(20ms);
  }
  Stop();
  whyNot = "cupsd did not answer on " + address_;
  return false;
}

void CupsServer::Stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // Waits up to 250 times 20 ms, five seconds, for a clean end. Once waitpid has reaped the child
  // its pid is gone, so the probe with signal 0 fails and SIGKILL is skipped.
  for (int i = 0; i < 250 && ::waitpid(pid_, nullptr, WNOHANG) != pid_; ++i) std::this_thread::sleep_for(20ms);
  if (::kill(pid_, 0) == 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

CupsServer::~CupsServer() {
  Stop();
  std::error_code ec;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  if (!dir_.empty()) fs::remove_all(dir_, ec);
}

// The line goes through a shell, so arguments are split and expanded there, and error output joins
// the normal output. The pipe is read to its end before pclose, so a command with much output
// cannot block. Gives -1 when the pipe fails or the shell is ended by a signal.
int CupsServer::Run(const std::string& command, const std::string& arguments, std::string* out) const {
  std::string line = kToolPath + command + " -h " + address_ + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buf[512];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
  int status = ::pclose(pipe);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool CupsServer::AddQueue(const std::string& name, const std::string& device, const std::string& options) {
  // The -E has to follow -p: there it enables the queue and accepts jobs, while before it lpadmin
  // takes it as a request for encryption.
  return Run("lpadmin", "-p " + name + " -E -v " + device + " " + options) == 0;
}

// The file comes into being with the first job, not here. An empty string means lpadmin failed.
std::string CupsServer::AddCaptureQueue(const std::string& name) {
  std::string file = (fs::path(dir_) / "out" / (name + ".prn")).string();
  return AddQueue(name, "capture:" + file) ? file : "";
}

int CupsServer::ActiveJobs(const std::string& queue) const {
  std::string out;
  Run("lpstat", "-o " + queue, &out);
  std::istringstream lines(out);
  int count = 0;
  // Job lines start with queue and number, so for queue q "q-12" adds one, while an error message
  // mixed into the output adds none.
  for (std::string l; std::getline(lines, l);) count += l.starts_with(queue + "-");
  return count;
}

}  // namespace kelto::test
