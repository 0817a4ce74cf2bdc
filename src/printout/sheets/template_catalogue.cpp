#include "printout/sheets/template_catalogue.hpp"

#include <utility>

#include "printout/sheets/template_library.hpp"

namespace kelto::printout::sheets::detail {
namespace {

// Enough for any family of look-alikes; more is a loop of equivs.
constexpr int kMostEquivSteps = 8;

std::string Problem(const LabelTemplate& t, const std::string& what) {
  return t.file + ": template '" + t.Name() + "': " + what;
}

}  // namespace

TemplateCatalogue::TemplateCatalogue(std::string directory, std::vector<std::string> files)
    : directory_(std::move(directory)), files_(std::move(files)), read_(files_.size(), false) {}

void TemplateCatalogue::Read(const std::function<bool(const std::string&)>& which) {
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (read_[i] || !which(files_[i])) continue;
    read_[i] = true;
    try {
      for (LabelTemplate& t : ReadTemplateFile(files_[i])) {
        keys_.push_back(ComparableName(t.brand + t.part));
        templates_.push_back(std::move(t));
      }
    } catch (const LayoutError& e) {
      fileProblems_.push_back(e.what());
    }
  }
}

std::vector<std::size_t> TemplateCatalogue::Named(const std::string& key) const {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) found.push_back(i);
  return found;
}

std::optional<std::size_t> TemplateCatalogue::Own(const std::string& brand, const std::string& part) const {
  std::string b = ComparableName(brand), p = ComparableName(part);
  for (std::size_t i = 0; i < templates_.size(); ++i)
    if (ComparableName(templates_[i].brand) == b && ComparableName(templates_[i].part) == p) return i;
  return std::nullopt;
}

// Replaces t's sheet by the one its equiv names, step by step; the problem
// when there is none.
std::string TemplateCatalogue::SharedSheet(LabelTemplate& t) {
  LabelTemplate sheet = t;
  for (int step = 0; !sheet.equiv.empty(); ++step) {
    if (step == kMostEquivSteps) return Problem(t, "its equiv parts go round in a loop");
    auto target = Own(t.brand, sheet.equiv);
    if (!target) {
      ReadAll();
      target = Own(t.brand, sheet.equiv);
    }
    if (!target) return Problem(t, "equiv '" + sheet.equiv + "' names no " + t.brand + " template");
    sheet = templates_[*target];
    if (!sheet.problem.empty()) return Problem(t, "shares the sheet of " + sheet.problem);
  }
  sheet.brand = t.brand;
  sheet.part = t.part;
  sheet.file = t.file;
  sheet.equiv = t.equiv;
  if (!t.description.empty()) sheet.description = t.description;
  t = std::move(sheet);
  return "";
}

void TemplateCatalogue::FillPaper(LabelTemplate& t) {
  if (t.paper == "Other") return;
  std::string path = directory_ + "/paper-sizes.xml";
  if (!papers_) {
    try {
      papers_ = ReadPaperSizes(path);
    } catch (const LayoutError& e) {
      papers_.emplace();
      paperProblem_ = e.what();
    }
  }
  for (const PaperSize& size : *papers_) {
    if (ComparableName(size.id) != ComparableName(t.paper)) continue;
    t.paperWidth = size.width;
    t.paperHeight = size.height;
    return;
  }
  t.problem = Problem(t, "paper size '" + t.paper + "' is not in " + (paperProblem_.empty() ? path : paperProblem_));
}

LabelTemplate TemplateCatalogue::Resolved(LabelTemplate t) {
  if (t.problem.empty() && !t.equiv.empty()) t.problem = SharedSheet(t);
  if (t.problem.empty()) FillPaper(t);
  return t;
}

}  // namespace kelto::printout::sheets::detail
