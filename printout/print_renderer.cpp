#include "printout/print_renderer.hpp"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "printout/page_painter.hpp"

namespace kelto {
namespace {

constexpr double kPointsPerInch = 72;
// The most rows (and columns) a cairo image can have.
constexpr int kMaxPngDots = 32767;

// The output file; cairo writes through it so that a failure keeps its errno.
// A file that was not finished is removed: no empty or cut picture is left.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "wb")) {
    if (!file_) Fail(errno);
  }
  ~OutputFile() {
    if (!file_) return;
    std::fclose(file_);
    std::remove(path_.c_str());
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<OutputFile*>(closure);
    if (std::fwrite(data, 1, length, self->file_) == length) return CAIRO_STATUS_SUCCESS;
    self->error_ = errno ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
  }

  // After cairo is done with it: the written file, or the failure.
  void Finish(cairo_status_t status) {
    if (error_) Fail(error_);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
    std::FILE* file = std::exchange(file_, nullptr);
    if (std::fclose(file) != 0) {
      int err = errno;
      std::remove(path_.c_str());
      Fail(err);
    }
  }

 private:
  [[noreturn]] void Fail(int err) { throw std::system_error(err, std::generic_category(), path_); }

  std::string path_;
  std::FILE* file_;
  int error_ = 0;
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void WritePdf(const std::vector<PagePlan>& pages, const LabelLayout& layout, OutputFile& out) {
  Box first = layout.Page(pages.front().labelCount);
  Surface surface(cairo_pdf_surface_create_for_stream(&OutputFile::Write, &out, first.width * kPointsPerInch,
                                                      first.height * kPointsPerInch),
                  cairo_surface_destroy);
  Context cr(cairo_create(surface.get()), cairo_destroy);
  cairo_scale(cr.get(), kPointsPerInch, kPointsPerInch);
  for (const PagePlan& page : pages) {
    Box paper = layout.Page(page.labelCount);
    cairo_pdf_surface_set_size(surface.get(), paper.width * kPointsPerInch, paper.height * kPointsPerInch);
    PaintPage(cr.get(), layout, page);
    cairo_show_page(cr.get());
  }
  cr.reset();
  cairo_surface_finish(surface.get());
  out.Finish(cairo_surface_status(surface.get()));
}

struct Dots {
  long width, height;
};

// The picture's size: the widest page across, the pages one below the other.
Dots PngSize(const std::vector<PagePlan>& pages, const LabelLayout& layout) {
  double width = 0, height = 0;
  for (const PagePlan& page : pages) {
    width = std::max(width, layout.Page(page.labelCount).width);
    height += layout.Page(page.labelCount).height;
  }
  return {static_cast<long>(width * kPngDotsPerInch + 0.5), static_cast<long>(height * kPngDotsPerInch + 0.5)};
}

// Before the file is touched: a picture too large to draw is refused with
// the reason, and the file is not made.
void CheckPngSize(const Dots& size, const std::string& path) {
  if (size.width <= kMaxPngDots && size.height <= kMaxPngDots) return;
  throw std::length_error(path + " would be " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                          " dots, more than the " + std::to_string(kMaxPngDots) +
                          " a picture can have across or down; render it to a .pdf instead");
}

void WritePng(const std::vector<PagePlan>& pages, const LabelLayout& layout, OutputFile& out) {
  Dots size = PngSize(pages, layout);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(size.width),
                                             static_cast<int>(size.height)),
                  cairo_surface_destroy);
  Context cr(cairo_create(surface.get()), cairo_destroy);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_scale(cr.get(), kPngDotsPerInch, kPngDotsPerInch);
  for (const PagePlan& page : pages) {
    PaintPage(cr.get(), layout, page);
    cairo_translate(cr.get(), 0, layout.Page(page.labelCount).height);
  }
  cr.reset();
  out.Finish(cairo_surface_write_to_png_stream(surface.get(), &OutputFile::Write, &out));
}

}  // namespace

std::optional<ImageFormat> FormatOfPath(std::string_view path) {
  auto ends_with = [path](std::string_view ending) {
    return path.size() > ending.size() &&
           std::equal(ending.begin(), ending.end(), path.end() - ending.size(),
                      [](char a, char b) { return a == (b | 0x20); });
  };
  if (ends_with(".pdf")) return ImageFormat::Pdf;
  if (ends_with(".png")) return ImageFormat::Png;
  return std::nullopt;
}

void RenderToFile(const std::vector<PrintedStream>& printouts, const LabelLayout& layout, const std::string& path) {
  std::vector<PagePlan> pages = PlanPages(printouts, layout);
  if (pages.empty()) throw std::invalid_argument("no printout to render");
  const bool png = FormatOfPath(path) == ImageFormat::Png;
  if (png) CheckPngSize(PngSize(pages, layout), path);
  OutputFile out(path);
  if (png) WritePng(pages, layout, out);
  else WritePdf(pages, layout, out);
}

}  // namespace kelto
