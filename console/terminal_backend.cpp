#include "console/terminal_backend.hpp"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>

#include "text/cp437.hpp"
#include "text/failure.hpp"
#include "console/key_decoder.hpp"
#include "console/printer.hpp"
#include "console/screen.hpp"

namespace kelto {
namespace {

constexpr int kEscapeDelayMs = 25;
constexpr const char* kEnlarge = "Please make this window at least 80 x 25";

// Signal handlers only set a flag and wake the key wait through a pipe.
volatile sig_atomic_t gQuit = 0;
volatile sig_atomic_t gResized = 0;
int gWake[2] = {-1, -1};

void OnQuit(int) {
  gQuit = 1;
  int saved = errno;
  [[maybe_unused]] auto r = ::write(gWake[1], "q", 1);
  errno = saved;
}

void OnResize(int) {
  gResized = 1;
  int saved = errno;
  [[maybe_unused]] auto r = ::write(gWake[1], "r", 1);
  errno = saved;
}

void Handle(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  ::sigaction(sig, &sa, nullptr);
}

// PC colour order to the terminal's: red and blue bits swap.
int TerminalColor(int pc) { return (pc & 0b1010) | ((pc & 1) << 2) | ((pc & 4) >> 2); }

std::string ExecMessage(int err) {
  switch (err) {
    case ENOENT: case ENOTDIR: return "File not found";
    case EMFILE: case ENFILE: return "Too many files";
    case ENAMETOOLONG: case ELOOP: case ENOEXEC: return "Bad file name";
    default: return "Path/File access error";
  }
}

}  // namespace

struct TerminalBackend::Impl {
  KeyDecoder decoder;
  Screen last;
  PrinterPort printer;
  bool wide = false;  // 16 foreground colours in their own pairs
  bool fullRedraw = true;
  bool ended = false;
  int sentShape = -1;  // cursor style last sent with Ss
  bool tooSmall = false;

  Impl() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    if (::pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot create a pipe");
    // Ours before ncurses starts, so it installs none of its own.
    for (int sig : {SIGHUP, SIGTERM, SIGINT}) Handle(sig, OnQuit);
    Handle(SIGWINCH, OnResize);
    ::signal(SIGPIPE, SIG_IGN);
    if (!newterm(nullptr, stdout, stdin)) {
      std::fprintf(stderr, "This program needs a terminal (TERM=%s).\n", std::getenv("TERM") ? std::getenv("TERM") : "");
      std::exit(2);
    }
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);  // keys are decoded here, from the raw bytes
    typeahead(-1);
    scrollok(stdscr, FALSE);
    InitColors();
    curs_set(0);
  }

  void InitColors() {
    if (!has_colors()) return;
    start_color();
    // Every cell is drawn in a pair of its own colours, so the PC's black is
    // a true black whatever the terminal's default colours are; pair 0 stays
    // the terminal's default, which keeps ncurses' reset after each update
    // short.
    use_default_colors();
    wide = COLORS >= 16 && COLOR_PAIRS >= 129;
    for (int fg = 0; fg < (wide ? 16 : 8); ++fg)
      for (int bg = 0; bg < 8; ++bg)
        init_pair(static_cast<short>(1 + fg * 8 + bg), static_cast<short>(TerminalColor(fg)),
                    static_cast<short>(TerminalColor(bg)));
  }

  void Draw(const Screen& s) {
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    tooSmall = rows < Screen::kRows || cols < Screen::kCols;
    if (fullRedraw) clearok(curscr, TRUE);
    fullRedraw = false;
    if (tooSmall) {
      erase();
      attrset(A_NORMAL);
      mvaddnstr(0, 0, kEnlarge, cols);
      curs_set(0);
      refresh();
      return;
    }
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c) DrawCell(r, c, s.At(r, c));
    PlaceCursor(s);
  }

  void DrawCell(int r, int c, const Cell& cell) {
    wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), 0};
    attr_t attr = cell.blink ? A_BLINK : A_NORMAL;
    short pair = 0;
    if (has_colors()) {
      int fg = wide ? cell.fg : (cell.fg & 7);
      if (!wide && cell.fg >= 8) attr |= A_BOLD;
      pair = static_cast<short>(1 + fg * 8 + cell.ShownBackground());
    }
    cchar_t cc;
    setcchar(&cc, glyph, attr, pair, nullptr);
    mvadd_wch(r - 1, c - 1, &cc);
  }

  void PlaceCursor(const Screen& s) {
    bool underline = s.CursorStart() >= 5;
    // A hidden cursor is left wherever the update ends: no bytes to move it.
    leaveok(stdscr, s.CursorVisible() ? FALSE : TRUE);
    if (s.CursorVisible()) move(s.CursorRow() - 1, s.CursorColumn() - 1);
    const char* ss = tigetstr(const_cast<char*>("Ss"));
    bool hasSs = ss && ss != reinterpret_cast<const char*>(-1);
    curs_set(!s.CursorVisible() ? 0 : (hasSs || underline) ? 1 : 2);
    refresh();
    int shape = underline ? 3 : 1;  // blinking underline, blinking block
    if (s.CursorVisible() && hasSs && shape != sentShape) {
      putp(tiparm(ss, shape));
      std::fflush(stdout);
      sentShape = shape;
    }
  }

  void ResetCursorShape() {
    const char* se = tigetstr(const_cast<char*>("Se"));
    if (se && se != reinterpret_cast<const char*>(-1) && sentShape != -1) {
      putp(se);
      std::fflush(stdout);
    }
    sentShape = -1;
  }

  void Restore() {
    if (ended) return;
    ended = true;
    ResetCursorShape();
    curs_set(1);
    endwin();
  }

  // Before an exec: the terminal's own modes back, but no endwin, whose
  // rmcup would switch the terminal to its normal screen, blank while the
  // next program starts. The switch screen stays up until that program,
  // started in the same terminal, draws over it.
  void RestoreModesKeepScreen() {
    if (ended) return;
    ended = true;
    ResetCursorShape();
    reset_shell_mode();
  }

  void Resume() {
    ended = false;
    fullRedraw = true;
    reset_prog_mode();
    Draw(last);
  }

  void OnWake() {
    char buf[64];
    while (::read(gWake[0], buf, sizeof buf) > 0) {
    }
    if (gQuit) throw Hangup{};
    if (gResized) {
      gResized = 0;
      struct winsize ws {};
      if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0) resizeterm(ws.ws_row, ws.ws_col);
      fullRedraw = true;
      Draw(last);
    }
  }

  void ReadInput() {
    char buf[256];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) throw Hangup{};  // the terminal is gone
    // Typing into a window too small to show the screen would be typing blind.
    if (n > 0 && !tooSmall) decoder.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
  }

  std::optional<Key> NextKey(bool wait) {
    if (gQuit) throw Hangup{};
    for (;;) {
      if (decoder.HasKey()) return decoder.Next();
      int timeout = decoder.Pending() ? kEscapeDelayMs : wait ? -1 : 0;
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gWake[0], POLLIN, 0}};
      int ready = ::poll(fds, 2, timeout);
      if (ready < 0 && errno != EINTR) throw Hangup{};
      if (fds[1].revents & POLLIN) OnWake();
      if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput();
      if (ready == 0 && decoder.Pending()) decoder.Timeout();
      else if (ready == 0 && !wait) return std::nullopt;
    }
  }

  void Pause() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!gQuit) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return;
      pollfd fd{gWake[0], POLLIN, 0};
      if (::poll(&fd, 1, static_cast<int>(left.count())) > 0) {
        if (gQuit) return;  // the next key wait ends the program
        OnWake();
      }
    }
  }
};

TerminalBackend::TerminalBackend() : impl_(std::make_unique<Impl>()) {}

TerminalBackend::~TerminalBackend() { impl_->Restore(); }

void TerminalBackend::Show(const Screen& screen) {
  impl_->last = screen;
  impl_->Draw(screen);
}

std::optional<Key> TerminalBackend::NextKey(bool wait) { return impl_->NextKey(wait); }

void TerminalBackend::Beep() { beep(); }

void TerminalBackend::Pause() { impl_->Pause(); }

void TerminalBackend::PrinterOpen() { impl_->printer.Open(ChoosePrinter(std::getenv("KELTO_PRINTER"))); }

void TerminalBackend::PrinterWrite(std::string_view bytes) { impl_->printer.Write(bytes); }

void TerminalBackend::PrinterClose() { impl_->printer.Close(); }

void TerminalBackend::RunShell(const std::string& program) {
  // The shell runs on the same screen, below what is shown, with the
  // terminal in its normal mode.
  impl_->ResetCursorShape();
  // The shell writes from the screen's cursor (below the caller's notice),
  // not from wherever drawing last left the terminal's cursor: at the
  // bottom right corner its first output would scroll the screen. A hidden
  // cursor is otherwise left where the update ended (leaveok): not here.
  leaveok(stdscr, FALSE);
  move(impl_->last.CursorRow() - 1, impl_->last.CursorColumn() - 1);
  curs_set(1);
  refresh();
  def_prog_mode();
  reset_shell_mode();
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    impl_->Resume();
    throw Failure("Illegal function call", "StartShell");
  }
  struct sigaction ignore {}, oldInt, oldQuit;
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  pid_t pid = ::fork();
  if (pid == 0) {
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGWINCH}) ::signal(sig, SIG_DFL);
    ::close(report[0]);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    int err = errno;
    [[maybe_unused]] auto r = ::write(report[1], &err, sizeof err);
    ::_exit(127);
  }
  int forkErr = errno;
  ::close(report[1]);
  int execErr = 0;
  if (pid > 0) {
    while (::read(report[0], &execErr, sizeof execErr) < 0 && errno == EINTR) {
    }
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(report[0]);
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  impl_->Resume();
  int err = pid < 0 ? forkErr : execErr;
  if (pid < 0 || execErr != 0)
    throw Failure(err == ENOMEM || (pid < 0 && err == EAGAIN) ? "Out of memory" : "Illegal function call", "StartShell");
}

void TerminalBackend::ExecProgram(const std::string& path) {
  impl_->RestoreModesKeepScreen();
  std::string name = path.substr(path.find_last_of('/') + 1);
  char* argv[] = {name.data(), nullptr};
  ::execv(path.c_str(), argv);
  int err = errno;
  impl_->Resume();
  throw Failure(ExecMessage(err), "RunProgram");
}

void TerminalBackend::Exit(int status) {
  impl_->Restore();
  std::exit(status);
}

std::string TerminalBackend::ProgramDirectory() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<std::size_t>(n));
  return path.substr(0, path.find_last_of('/'));
}

}  // namespace kelto
