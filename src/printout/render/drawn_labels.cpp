#include "printout/render/drawn_labels.hpp"

#include <optional>

#include "printout/render/label_stock.hpp"
#include "printout/render/output_file.hpp"
#include "printout/render/pdf_pages.hpp"
#include "printout/render/png_pages.hpp"
#include "printout/render/print_renderer.hpp"

namespace kelto::printout::render {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMmPerInch = 25.4;
constexpr double kInk = 0.1;
// DejaVu's ascent and descent (0.928 and 0.236 of the size) centred on the
// middle of the line's box puts the baseline this far below the middle.
constexpr double kBaselineBelowMiddle = (0.928 - 0.236) / 2;

struct DrawnPage {
  int count;
  std::vector<FittedLabel> cells;
};

// The lines as a block in the middle of the area, each from its left edge.
void DrawLabel(cairo_t* cr, const FittedLabel& label, const printout::sheets::Box& area) {
  double pitch = label.pitch / kPointsPerInch;
  double top = area.y + (area.height - static_cast<double>(label.lines.size()) * pitch) / 2;
  for (std::size_t i = 0; i < label.lines.size(); ++i) {
    const FittedLine& line = label.lines[i];
    if (line.runs.empty()) continue;
    double size = line.points / kPointsPerInch;
    cairo_move_to(cr, area.x, top + (static_cast<double>(i) + 0.5) * pitch + kBaselineBelowMiddle * size);
    for (const FontRun& run : line.runs) {
      cairo_set_font_face(cr, run.face);
      cairo_set_font_size(cr, size);
      cairo_show_text(cr, run.text.c_str());
    }
  }
}

void PaintDrawnPage(cairo_t* cr, const printout::sheets::LabelLayout& layout, const DrawnStyle& style,
                    const DrawnPage& page) {
  cairo_save(cr);
  printout::sheets::Box paper = layout.Page(page.count);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, paper.x, paper.y, paper.width, paper.height);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // A sheet's preview outlines are printed with the labels, so they move
  // with them; the stock is the paper the print lands on and stays.
  if (layout.IsSheet()) ApplyOffset(cr, style.offset);
  DrawLabelStock(cr, layout, page.count);
  if (!layout.IsSheet()) ApplyOffset(cr, style.offset);
  UseLabelFontOptions(cr);
  cairo_set_source_rgb(cr, kInk, kInk, kInk);
  for (std::size_t slot = 0; slot < page.cells.size(); ++slot)
    DrawLabel(cr, page.cells[slot], layout.TextArea(static_cast<int>(slot)));
  cairo_restore(cr);
}

}  // namespace

// A PDF takes each page as it comes; a PNG holds them for the one picture.
class DrawnLabels::Pages {
 public:
  Pages(const printout::sheets::LabelLayout& layout, const DrawnStyle& style, const std::string& path)
      : layout_(layout), style_(style), path_(path) {
    if (FormatOfPath(path) == ImageFormat::Png) return;
    file_.emplace(path);
    pdf_.emplace(*file_, layout_);
  }
  void Add(DrawnPage page) {
    if (!pdf_) return held_.push_back(std::move(page));
    pdf_->Add(layout_.Page(page.count), [&](cairo_t* cr) { PaintDrawnPage(cr, layout_, style_, page); });
  }
  void Finish() {
    if (pdf_) return pdf_->Finish();
    std::vector<printout::sheets::Box> papers;
    for (const DrawnPage& page : held_) papers.push_back(layout_.Page(page.count));
    WritePngPages(
        papers, [&](cairo_t* cr, std::size_t i) { PaintDrawnPage(cr, layout_, style_, held_[i]); }, path_);
  }

 private:
  const printout::sheets::LabelLayout& layout_;
  const DrawnStyle& style_;
  std::string path_;
  std::optional<OutputFile> file_;
  std::optional<PdfPages> pdf_;
  std::vector<DrawnPage> held_;
};

void ApplyOffset(cairo_t* cr, const printout::sheets::PrintOffset& offset) {
  cairo_translate(cr, offset.RightMm / kMmPerInch, offset.DownMm / kMmPerInch);
}

DrawnLabels::DrawnLabels(const printout::sheets::LabelLayout& layout, const std::string& path, DrawnStyle style)
    : layout_(layout), style_(style) {
  if (layout_.IsSheet()) layout_.ShowOutlines(style_.outlines);
  pages_ = std::make_unique<Pages>(layout_, style_, path);
}

DrawnLabels::~DrawnLabels() = default;

void DrawnLabels::Skip(int count) {
  for (int i = 0; i < count; ++i) Place({});
}

std::vector<std::string> DrawnLabels::Add(const std::vector<std::string>& lines) {
  printout::sheets::Box area = layout_.TextArea(static_cast<int>(cells_.size()));
  FittedLabel label = FitLabel(lines, area.width * kPointsPerInch, area.height * kPointsPerInch);
  std::vector<std::string> shortfalls = std::move(label.shortfalls);
  Place(std::move(label));
  return shortfalls;
}

void DrawnLabels::Place(FittedLabel label) {
  inked_ = inked_ || label.Inked();
  cells_.push_back(std::move(label));
  if (static_cast<int>(cells_.size()) == layout_.LabelsPerPage()) Emit(layout_.LabelsPerPage());
}

void DrawnLabels::Close() {
  if (!cells_.empty()) Emit(layout_.IsSheet() ? layout_.LabelsPerPage() : static_cast<int>(cells_.size()));
  if (emitted_ == 0) pages_->Add({1, {}});  // a printout always has a page, even a blank one
  pages_->Finish();
}

// A sheet without ink waits until a later one has some.
void DrawnLabels::Emit(int count) {
  std::vector<FittedLabel> cells = std::move(cells_);
  cells_.clear();
  bool inked = inked_;
  inked_ = false;
  if (layout_.IsSheet() && !inked) {
    ++blankSheets_;
    return;
  }
  for (; blankSheets_ > 0; --blankSheets_, ++emitted_) pages_->Add({layout_.LabelsPerPage(), {}});
  pages_->Add({count, std::move(cells)});
  ++emitted_;
}

}  // namespace kelto::printout::render
