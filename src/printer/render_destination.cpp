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
#include "printer/pdf_join.hpp"
#include "printout/render/plugin_render.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::printer {
namespace {

// An existing file that cannot be written is refused at once, as a printer
// is found missing at the first byte; the folder is tried by the file the
// printout is drawn in.
void CheckWritable(const std::string& path) {
  sys::UniqueDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (!file && errno != ENOENT) throw std::system_error(errno, std::generic_category(), path);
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

std::vector<printout::escp::PrintedStream> Interpret(const std::vector<std::string>& printouts) {
  std::vector<printout::escp::PrintedStream> streams;
  for (const std::string& bytes : printouts) streams.push_back(printout::escp::InterpretPrintStream(bytes));
  return streams;
}

// Lets the archive go however the close ends.
struct HeldArchive {
  explicit HeldArchive(PrintoutArchive& archive) : archive_(archive) { archive_.Hold(); }
  ~HeldArchive() { archive_.Release(); }
  HeldArchive(const HeldArchive&) = delete;
  HeldArchive& operator=(const HeldArchive&) = delete;
  PrintoutArchive& archive_;
};

constexpr auto kPdf = printout::render::ImageFormat::Pdf;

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
      layoutName_(layout),
      layout_(std::make_unique<printout::sheets::LabelLayout>(printout::sheets::ChooseLayout(layout))),
      png_(printout::render::FormatOfPath(path_) == printout::render::ImageFormat::Png),
      archive_(path_ + ".printouts") {}

RenderDestination::~RenderDestination() = default;

std::string RenderDestination::PictureName(int number) const {
  return path_.substr(0, path_.size() - 4) + "-" + std::to_string(number) + path_.substr(path_.size() - 4);
}

void RenderDestination::Open() {
  // Without the drawing (kelto-render.so) there is no printer, as in a
  // build without cairo.
  if (!printout::render::CanRender()) throw std::system_error(ENODEV, std::generic_category(), path_);
  if (!png_) CheckWritable(path_);
  drawn_ = std::make_unique<ReplacementFile>(path_);
  printout_.clear();
}

void RenderDestination::Write(std::string_view bytes) { printout_.append(bytes); }

void RenderDestination::Close() {
  // The file drawn in goes however the close ends: a printout that failed
  // leaves nothing behind.
  struct Dropped {
    std::unique_ptr<ReplacementFile>& drawn;
    ~Dropped() { drawn.reset(); }
  } dropped{drawn_};
  if (png_)
    ClosePicture();
  else
    CloseDocument();
}

// The number is taken once the picture is drawn, so the pictures are
// numbered in the order their printouts ended; creating its file with
// O_EXCL takes it, so two runs at once never share one (the later goes on
// to the next).
void RenderDestination::ClosePicture() {
  try {
    printout::render::PluginRenderToFile(Interpret({printout_}), *layout_, drawn_->Path(),
                                         printout::render::ImageFormat::Png);
  } catch (const std::runtime_error& e) {
    // Too large to draw: told of the picture asked for, not of the
    // temporary file it would have been drawn in.
    std::string why = e.what();
    if (why.starts_with(drawn_->Path())) why.replace(0, drawn_->Path().size(), path_);
    throw PictureTooLarge(why);
  }
  for (int number = std::max(number_, LastPictureNumber(path_)) + 1;; ++number) {
    const std::string name = PictureName(number);
    sys::UniqueDescriptor taken(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!taken && errno == EEXIST) continue;
    if (!taken) throw std::system_error(errno, std::generic_category(), name);
    try {
      drawn_->PutInPlace(name);
    } catch (const std::system_error&) {
      ::unlink(name.c_str());
      throw;
    }
    number_ = number;
    return;
  }
}

// Held from the keeping of the printout to the PDF's replacement, so that
// printouts ending at once in several processes each find the PDF the one
// before left.
void RenderDestination::CloseDocument() {
  HeldArchive held(archive_);
  if (!Exists(path_)) archive_.Clear();  // the PDF was deleted: its printouts go with it
  std::vector<std::string> kept = archive_.Add(printout_);
  if (!AppendPrintout(kept.size())) DrawWhole(kept);
}

bool RenderDestination::AppendPrintout(std::size_t kept) {
  if (!CanJoinPdfs() || kept < 2) return false;
  printout::render::PluginRenderToFile(Interpret({printout_}), *layout_, drawn_->Path(), kPdf);
  ReplacementFile joined(path_);
  if (!AppendPdfPages(path_, {kept - 1, layoutName_}, drawn_->Path(), {kept, layoutName_}, joined.Path())) return false;
  joined.PutInPlace(path_);
  return true;
}

void RenderDestination::DrawWhole(const std::vector<std::string>& kept) {
  printout::render::PluginRenderToFile(Interpret(kept), *layout_, drawn_->Path(), kPdf);
  if (!CanJoinPdfs()) return drawn_->PutInPlace(path_);
  ReplacementFile stamped(path_);
  StampPdf(drawn_->Path(), {kept.size(), layoutName_}, stamped.Path());
  stamped.PutInPlace(path_);
}

}  // namespace kelto::printer
