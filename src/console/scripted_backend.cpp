#include "console/scripted_backend.hpp"

#include <algorithm>

#include "system/failure.hpp"

namespace kelto::console {

void ScriptedBackend::Add(std::string_view notation, bool ahead) {
  for (auto& key : Keys(notation)) keys_.push_back({std::move(key), ahead});
}

void ScriptedBackend::Type(std::string_view notation) { Add(notation, false); }

void ScriptedBackend::TypeAhead(std::string_view notation) { Add(notation, true); }

void ScriptedBackend::Show(const Screen& screen) {
  shown_ = screen;
  ++shows_;
  if (keepHistory_) history_.push_back(screen);
}

std::optional<Key> ScriptedBackend::NextKey(bool wait) {
  if (wait && hangupAfter_ == 0) throw Hangup{};
  if (keys_.empty() || (!wait && !keys_.front().ahead)) {
    if (wait) throw ScriptExhausted();
    return std::nullopt;
  }
  if (hangupAfter_ != static_cast<std::size_t>(-1)) --hangupAfter_;
  Key key = std::move(keys_.front().key);
  keys_.pop_front();
  return key;
}

void ScriptedBackend::CheckPrinter() {
  if (!printerFailure_.empty()) {
    printerOpen_ = false;
    throw sys::Failure(printerFailure_, "printer output");
  }
}

void ScriptedBackend::PrinterOpen(std::string_view title) {
  CheckPrinter();
  printerOpen_ = true;
  ++printouts_;
  printoutTitles_.emplace_back(title);
}

void ScriptedBackend::PrinterWrite(std::string_view bytes) {
  CheckPrinter();
  printed_.append(bytes);
}

void ScriptedBackend::RunShell(const std::string& program) {
  if (!shellFailure_.empty()) throw sys::Failure(shellFailure_, "StartShell");
  shellRuns_.push_back(program);
}

void ScriptedBackend::ExecProgram(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (std::find(programs_.begin(), programs_.end(), name) == programs_.end())
    throw sys::Failure("File not found", "RunProgram");
  throw ProgramReplaced{path};
}

void ScriptedBackend::Exit(int status) { throw ProgramEnded{status}; }

}  // namespace kelto::console
