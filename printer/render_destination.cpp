/*
 * Gathers the raw bytes of each printout between Open and Close, then has them interpreted and
 * drawn to a file at Close. For a PDF the printouts pile up and each Close draws them all again;
 * for a PNG just the current one is kept. Write appends to the newest printout, so Open must come
 * first.
 */
#include "printer/render_destination.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "printout/layout_choice.hpp"
#include "printout/print_interpreter.hpp"
#include "printout/print_renderer.hpp"

namespace kelto {
namespace {

// Opens (creating, not truncating) the file to learn now whether it can be
// written, as a printer is found missing at the first byte.
void CheckWritable(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), path);
  ::close(fd);
}

}  // namespace

std::string RenderLayoutName() {
  const char* name = std::getenv(kLayoutVariable);
  return name && *name ? name : "continuous";
}

std::optional<std::string> RenderLayoutProblem(const std::optional<PrinterTarget>& target) {
  if (!target || target->kind != PrinterTarget::Kind::Render) return std::nullopt;
  try {
    ChooseLayout(RenderLayoutName());
  } catch (const LayoutError& e) {
    return std::string(kLayoutVariable) + ": " + e.what();
  }
  return std::nullopt;
}

// png_ is worked out from the member path_, which must stay declared ahead of it: the parameter
// has been moved from by then.
RenderDestination::RenderDestination(std::string path, std::string_view layout)
    : path_(std::move(path)),
      layout_(std::make_unique<LabelLayout>(ChooseLayout(layout))),
      png_(FormatOfPath(path_) == ImageFormat::Png) {}

RenderDestination::~RenderDestination() = default;

std::string RenderDestination::OutputPath() const {
  if (!png_) return path_;
  std::string number = "-" + std::to_string(number_ + 1);
  // png_ guarantees a four-character ending: with number_ at 2, a.png becomes a-3.png.
  return path_.substr(0, path_.size() - 4) + number + path_.substr(path_.size() - 4);
}

void RenderDestination::Open() {
  CheckWritable(OutputPath());
  if (png_) printouts_.clear();
  printouts_.emplace_back();
}

void RenderDestination::Write(std::string_view bytes) { printouts_.back().append(bytes); }

void RenderDestination::Close() {
  std::vector<PrintedStream> streams;
  for (const std::string& bytes : printouts_) streams.push_back(InterpretPrintStream(bytes));
  // Taken before number_ goes up, so that the file drawn is the one Open checked.
  std::string out = OutputPath();
  ++number_;
  RenderToFile(streams, *layout_, out);
}

}  // namespace kelto
