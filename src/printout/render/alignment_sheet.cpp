/*
 * Paints one test page for a label layout and writes it as PNG or PDF. DrawAlignmentSheet picks
 * the format, and both writers run the same painting code. PaintAlignment works in inches: it lays
 * down white paper, moves the origin by the offset, strokes the outlines and marks of every cell
 * as a single path, then adds the rulers and last the instructions, which cover what lies under
 * them. Lines gather in cairo's current path, so each stage has to stroke or fill before the next
 * one starts.
 */
#include "printout/render/alignment_sheet.hpp"

#include <algorithm>

#include "printout/render/drawn_labels.hpp"
#include "printout/render/label_fonts.hpp"
#include "printout/render/label_stock.hpp"
#include "printout/render/output_file.hpp"
#include "printout/render/pdf_pages.hpp"
#include "printout/render/png_pages.hpp"
#include "printout/render/print_renderer.hpp"

namespace kelto::printout::render {
namespace {

constexpr double kMm = 1 / 25.4;
constexpr double kLine = 0.01;
constexpr double kCross = 3 * kMm;  // each arm of the centre's cross
constexpr double kTick = 3 * kMm;   // the edges' ticks, inward
constexpr double kTextPoints = 8;

struct Tick {
  int every;      // in the ruler's small units
  double length;  // inches
};

// The small unit's ticks, longer every fifth and every tenth (mm), or every
// half and whole inch in eighths.
struct Ruler {
  double unit;  // inches
  int count;
  Tick mid, whole;
};

constexpr Ruler kMillimetres{kMm, 60, {5, 2.5 * kMm}, {10, 4 * kMm}};
constexpr Ruler kInches{1.0 / 8, 24, {4, 2.5 * kMm}, {8, 4 * kMm}};

// User space is in inches, so 8 points become 8 / 72, about 0.111. cairo_show_text leaves the
// current point at the end of what it drew, so each run follows the one before without another
// move.
void ShowText(cairo_t* cr, double x, double baseline, const std::string& text) {
  cairo_move_to(cr, x, baseline);
  cairo_set_font_size(cr, kTextPoints / 72);
  for (const FontRun& run : ShapeLine(text).runs) {
    cairo_set_font_face(cr, run.face);
    cairo_show_text(cr, run.text.c_str());
  }
}

double TickLength(const Ruler& ruler, int n) {
  // The whole unit is tested first because its multiples are also multiples of the mid one: on the
  // millimetre ruler 20 gets 4 mm, 15 gets 2.5 mm and 7 gets 1.5 mm.
  if (n % ruler.whole.every == 0) return ruler.whole.length;
  if (n % ruler.mid.every == 0) return ruler.mid.length;
  return 1.5 * kMm;
}

// Millimetres along the top edge from the corner, inches down the left.
void DrawRulers(cairo_t* cr) {
  for (int n = 0; n <= kMillimetres.count; ++n) {
    cairo_move_to(cr, n * kMillimetres.unit, 0);
    cairo_rel_line_to(cr, 0, TickLength(kMillimetres, n));
    // The ticks so far stay in the path while text is shown. The 10 here, like the 8 below,
    // repeats the ruler's whole.every and must change with it.
    if (n > 0 && n % 10 == 0) ShowText(cr, n * kMm + 0.5 * kMm, 6 * kMm, std::to_string(n / 10) + " cm");
  }
  for (int n = 0; n <= kInches.count; ++n) {
    cairo_move_to(cr, 0, n * kInches.unit);
    cairo_rel_line_to(cr, TickLength(kInches, n), 0);
    if (n > 0 && n % 8 == 0) ShowText(cr, 5 * kMm, n * kInches.unit + 1 * kMm, std::to_string(n / 8) + " in");
  }
  cairo_stroke(cr);
}

// Adds to the path without stroking it; the caller does that once for all cells.
void DrawCellMarks(cairo_t* cr, const printout::sheets::Box& b) {
  double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
  cairo_move_to(cr, cx - kCross, cy);
  cairo_line_to(cr, cx + kCross, cy);
  cairo_move_to(cr, cx, cy - kCross);
  cairo_line_to(cr, cx, cy + kCross);
  cairo_move_to(cr, cx, b.y);
  cairo_rel_line_to(cr, 0, kTick);
  cairo_move_to(cr, cx, b.y + b.height);
  cairo_rel_line_to(cr, 0, -kTick);
  cairo_move_to(cr, b.x, cy);
  cairo_rel_line_to(cr, kTick, 0);
  cairo_move_to(cr, b.x + b.width, cy);
  cairo_rel_line_to(cr, -kTick, 0);
}

// The words on white in the middle of the paper, over whatever is there.
void DrawInstructions(cairo_t* cr, const printout::sheets::Box& paper) {
  const std::vector<std::string>& lines = AlignmentInstructions();
  double pitch = kTextPoints * 1.3 / 72;
  // One pitch more than the lines, for room below the last baseline: four lines at about 0.144
  // inch make a box about 0.72 high.
  double height = static_cast<double>(lines.size() + 1) * pitch;
  double width = 0;
  for (const std::string& line : lines) width = std::max(width, LineWidth(ShapeLine(line).runs) * kTextPoints / 72);
  double left = paper.x + (paper.width - width) / 2, top = paper.y + (paper.height - height) / 2;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, left - pitch, top, width + 2 * pitch, height);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) ShowText(cr, left, top + static_cast<double>(i + 1) * pitch, lines[i]);
}

void PaintAlignment(cairo_t* cr, const printout::sheets::LabelLayout& layout,
                    const printout::sheets::PrintOffset& offset) {
  int count = layout.LabelsPerPage();
  printout::sheets::Box paper = layout.Page(count);
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, paper.x, paper.y, paper.width, paper.height);
  // The path is kept for the clip. Clipping before the offset ties the clip to the paper, so
  // whatever the offset pushes past the edge is cut off there.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  ApplyOffset(cr, offset);
  UseLabelFontOptions(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kLine);
  for (int slot = 0; slot < count; ++slot) {
    AddLabelPath(cr, layout, slot);
    DrawCellMarks(cr, layout.Label(slot));
  }
  cairo_stroke(cr);
  DrawRulers(cr);
  DrawInstructions(cr, paper);
  cairo_restore(cr);
}

}  // namespace

const std::vector<std::string>& AlignmentInstructions() {
  static const std::vector<std::string> lines = {
      "Alignment sheet: print it at actual size (100 %, no fit to page) on plain paper.",
      "Lay it on a sheet of labels against the light: each cross should sit on its label's centre.",
      "Measure how far the crosses are from the centres, right and down positive, left and up negative,",
      "then print labels with that: --offset RIGHTmm,DOWNmm (for example --offset 1.5mm,-0.5mm).",
  };
  return lines;
}

void DrawAlignmentSheet(const printout::sheets::LabelLayout& layout, const printout::sheets::PrintOffset& offset,
                        const std::string& path) {
  printout::sheets::Box paper = layout.Page(layout.LabelsPerPage());
  auto paint = [&](cairo_t* cr) { PaintAlignment(cr, layout, offset); };
  // A name with neither ending, "-" among them, gives no format, which is unequal to Png and so
  // leads to the PDF.
  if (FormatOfPath(path) == ImageFormat::Png)
    return WritePngPages(
        {paper}, [&](cairo_t* cr, std::size_t) { paint(cr); }, path);
  OutputFile file(path);
  PdfPages pdf(file, layout);
  pdf.Add(paper, paint);
  pdf.Finish();
}

}  // namespace kelto::printout::render
