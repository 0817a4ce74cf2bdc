#include "printer/render_destination.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "printout/sheets/layout_choice.hpp"
#include "printout/escp/print_interpreter.hpp"
#include "printout/render/print_renderer.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::printer {
namespace {

// Opens (creating, not truncating) the file to learn now whether it can be
// written, as a printer is found missing at the first byte.
void CheckWritable(const std::string& path) {
  sys::UniqueDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  if (!file) throw std::system_error(errno, std::generic_category(), path);
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The highest N of the pictures NAME-N.png beside path (NAME.png); 0 when
// there are none.
int LastPictureNumber(const std::filesystem::path& path) {
  const std::string stem = path.stem().string() + "-", ending = path.extension().string();
  std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code ec;
  int last = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.size() <= stem.size() + ending.size() || !name.starts_with(stem) || !name.ends_with(ending)) continue;
    std::string_view digits(name.data() + stem.size(), name.size() - stem.size() - ending.size());
    int n = 0;
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (err == std::errc{} && end == digits.data() + digits.size()) last = std::max(last, n);
  }
  return last;
}

}  // namespace

std::string RenderLayoutName() {
  const char* name = std::getenv(kLayoutVariable);
  return name && *name ? name : "continuous";
}

std::optional<std::string> RenderLayoutProblem(const std::optional<PrinterTarget>& target) {
  if (!target || target->kind != PrinterTarget::Kind::Render) return std::nullopt;
  try {
    printout::sheets::ChooseLayout(RenderLayoutName());
  } catch (const printout::sheets::LayoutError& e) {
    return std::string(kLayoutVariable) + ": " + e.what();
  }
  return std::nullopt;
}

RenderDestination::RenderDestination(std::string path, std::string_view layout)
    : path_(std::move(path)),
      layout_(std::make_unique<printout::sheets::LabelLayout>(printout::sheets::ChooseLayout(layout))),
      png_(printout::render::FormatOfPath(path_) == printout::render::ImageFormat::Png),
      archive_(path_ + ".printouts") {}

RenderDestination::~RenderDestination() = default;

std::string RenderDestination::OutputPath() const {
  if (!png_) return path_;
  std::string number = "-" + std::to_string(number_ + 1);
  return path_.substr(0, path_.size() - 4) + number + path_.substr(path_.size() - 4);
}

void RenderDestination::Open() {
  if (png_) {
    number_ = std::max(number_, LastPictureNumber(path_));  // pictures of earlier runs stay
  } else if (!Exists(path_)) {
    archive_.Clear();  // the PDF was deleted: its printouts go with it
  }
  CheckWritable(OutputPath());
  printout_.clear();
}

void RenderDestination::Write(std::string_view bytes) { printout_.append(bytes); }

void RenderDestination::Close() {
  std::vector<printout::escp::PrintedStream> streams;
  if (png_)
    streams.push_back(printout::escp::InterpretPrintStream(printout_));
  else
    for (const std::string& bytes : archive_.Add(printout_))
      streams.push_back(printout::escp::InterpretPrintStream(bytes));
  std::string out = OutputPath();
  if (png_) ++number_;
  printout::render::RenderToFile(streams, *layout_, out);
}

}  // namespace kelto::printer
