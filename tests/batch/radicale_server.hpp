#pragma once
// A Radicale of the tests' own: on a free loopback port, with its own
// configuration, storage and one user (alice, password "secret") who has
// one address book, /alice/book/. Where radicale is not installed the
// tests that need it are skipped with a notice.

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace kelto::keltoadr::batch::test {

inline bool HaveRadicale() { return std::system("command -v radicale >/dev/null 2>&1") == 0; }

inline int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  return ntohs(address.sin_port);
}

inline bool Accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

class RadicaleServer {
 public:
  explicit RadicaleServer(const std::filesystem::path& dir) : dir_(dir), port_(FreePort()) {
    const std::filesystem::path book = dir / "collections/collection-root/alice/book";
    std::filesystem::create_directories(book);
    std::ofstream(book / ".Radicale.props") << R"({"tag": "VADDRESSBOOK"})";
    std::filesystem::create_directories(dir / "collections/collection-root/alice/notes");
    std::ofstream(dir / "users") << "alice:secret\n";
    Start();
  }
  ~RadicaleServer() { Stop(); }

  // Started on its port; a port another process took between FreePort and
  // the server's bind (the tests run side by side) makes the server end at
  // once, and it is started on another.
  void Start() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (attempt > 0) port_ = FreePort();
      WriteConfig();
      pid_ = ::fork();
      if (pid_ == 0) {
        const std::string config = (dir_ / "config").string();
        const std::string log = (dir_ / "log").string();
        std::freopen(log.c_str(), "a", stderr);
        ::execlp("radicale", "radicale", "--config", config.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
      }
      for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
          pid_ = 0;
          break;
        }
        if (Accepts(port_)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      Stop();
    }
  }
  // Asked to end, then killed: the server now and then keeps waiting on a
  // connection after SIGTERM, which would hang the test at its end.
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 60 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
  }

  int Port() const { return port_; }

  void WriteConfig() const {
    std::ofstream(dir_ / "config") << "[server]\nhosts = 127.0.0.1:" << port_ << "\n[auth]\ntype = htpasswd\n"
                                   << "htpasswd_filename = " << (dir_ / "users").string()
                                   << "\nhtpasswd_encryption = plain\n[storage]\nfilesystem_folder = "
                                   << (dir_ / "collections").string() << "\n[rights]\ntype = owner_only\n"
                                   << "[logging]\nlevel = warning\n";
  }
  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string BookUrl() const { return Origin() + "/alice/book/"; }
  std::filesystem::path BookDir() const { return dir_ / "collections/collection-root/alice/book"; }

 private:
  std::filesystem::path dir_;
  int port_;
  pid_t pid_ = 0;
};

}  // namespace kelto::keltoadr::batch::test
