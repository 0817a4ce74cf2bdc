#include "printout/sheets/template_library.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "printout/sheets/template_catalogue.hpp"
#include "text/ascii.hpp"

namespace kelto::printout::sheets {
namespace {

constexpr std::size_t kMostSimilarNamesShown = 6;

std::vector<std::string> TemplateFiles(const std::string& directory) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    std::string name = entry.path().filename().string();
    if (name.ends_with("-templates.xml")) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The brand a file is named after: "avery" for avery-us-templates.xml.
std::string BrandOfFile(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  return ComparableName(name.substr(0, name.find('-')));
}

std::string QuotedNames(const std::vector<const LabelTemplate*>& templates) {
  std::string names;
  for (const LabelTemplate* t : templates) names += (names.empty() ? "'" : ", '") + t->Name() + "'";
  return names;
}

// Templates whose names hold the key, for a name that is not quite one.
std::string SimilarNames(const std::string& key, const detail::TemplateCatalogue& catalogue) {
  if (key.size() < 3) return "";
  std::vector<const LabelTemplate*> similar;
  for (const LabelTemplate& t : catalogue.Templates())
    if (ComparableName(t.brand + t.part).find(key) != std::string::npos) similar.push_back(&t);
  if (similar.empty()) return "";
  bool more = similar.size() > kMostSimilarNamesShown;
  similar.resize(std::min(similar.size(), kMostSimilarNamesShown));
  return "; similar: " + QuotedNames(similar) + (more ? ", ..." : "");
}

std::string UnknownName(const std::string& key, const detail::TemplateCatalogue& catalogue) {
  std::string message =
      "no label template has that name (kelto-render --list-layouts WORDS finds one)" + SimilarNames(key, catalogue);
  for (const std::string& problem : catalogue.FileProblems()) message += "; " + problem;
  return message;
}

// Between templates that compare alike, the one written as name, brand and
// part apart by a blank or a hyphen, case aside.
const LabelTemplate& Chosen(std::string_view name, const std::vector<const LabelTemplate*>& found) {
  if (found.size() == 1) return *found[0];
  std::string typed = text::AsciiLower(name);
  std::vector<const LabelTemplate*> exact;
  for (const LabelTemplate* t : found) {
    std::string brand = text::AsciiLower(t->brand), part = text::AsciiLower(t->part);
    if (typed == brand + " " + part || typed == brand + "-" + part) exact.push_back(t);
  }
  if (exact.size() == 1) return *exact[0];
  throw AmbiguousLayout("the layout '" + std::string(name) + "' could be any of " + QuotedNames(found) +
                        ": give one as written here");
}

// Case aside, and runs of digits by their value: 5160 before 15160.
int NaturalCompare(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      std::size_t ei = a.find_first_not_of("0123456789", i), ej = b.find_first_not_of("0123456789", j);
      std::string_view na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
      na.remove_prefix(std::min(na.find_first_not_of('0'), na.size()));
      nb.remove_prefix(std::min(nb.find_first_not_of('0'), nb.size()));
      if (na.size() != nb.size()) return na.size() < nb.size() ? -1 : 1;
      if (int c = na.compare(nb)) return c;
      i = std::min(ei, a.size());
      j = std::min(ej, b.size());
      continue;
    }
    const auto ca = static_cast<unsigned char>(text::AsciiLowerChar(a[i++]));
    const auto cb = static_cast<unsigned char>(text::AsciiLowerChar(b[j++]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return (i < a.size()) - (j < b.size());
}

bool HoldsWord(const LabelTemplate& t, const std::string& word) {
  for (const std::string& field : {t.brand + t.part, t.description, t.paper, std::string(ShapeName(t))})
    if (ComparableName(field).find(word) != std::string::npos) return true;
  return false;
}

bool HoldsAll(const LabelTemplate& t, const std::vector<std::string>& words) {
  return std::all_of(words.begin(), words.end(), [&](const std::string& w) { return HoldsWord(t, w); });
}

}  // namespace

std::string DefaultTemplateDirectory() {
  const char* dir = std::getenv(kTemplatesDirVariable);
  return dir && *dir ? dir : kInstalledTemplatesDir;
}

std::string ComparableName(std::string_view name) {
  std::string comparable;
  for (char c : name)
    if (c != ' ' && c != '\t' && c != '-') comparable += text::AsciiLowerChar(c);
  return comparable;
}

TemplateLibrary::TemplateLibrary(std::string directory)
    : directory_(std::move(directory)), files_(TemplateFiles(directory_)) {}

std::string TemplateLibrary::WhyNotInstalled() const {
  return "the label template library is not installed: no *-templates.xml in " + directory_ + " (Debian package " +
         kTemplatePackage + " brings it)";
}

LabelTemplate TemplateLibrary::Find(std::string_view name) const {
  if (!Installed()) throw UnknownLayout(WhyNotInstalled());
  std::string key = ComparableName(name);
  detail::TemplateCatalogue catalogue(directory_, files_);
  catalogue.Read([&](const std::string& file) {
    std::string brand = BrandOfFile(file);
    return !brand.empty() && key.starts_with(brand);
  });
  std::vector<std::size_t> found = catalogue.Named(key);
  if (found.empty()) {
    catalogue.ReadAll();
    found = catalogue.Named(key);
  }
  if (found.empty()) throw UnknownLayout(UnknownName(key, catalogue));
  std::vector<const LabelTemplate*> candidates;
  for (std::size_t i : found) candidates.push_back(&catalogue.Templates()[i]);
  LabelTemplate chosen = catalogue.Resolved(Chosen(name, candidates));
  if (!chosen.problem.empty()) throw LayoutError(chosen.problem);
  return chosen;
}

TemplateLibrary::Matches TemplateLibrary::Matching(const std::vector<std::string>& words) const {
  detail::TemplateCatalogue catalogue(directory_, files_);
  catalogue.ReadAll();
  std::vector<std::string> keys;
  for (const std::string& w : words) keys.push_back(ComparableName(w));
  Matches matches;
  matches.problems = catalogue.FileProblems();
  for (const LabelTemplate& t : catalogue.Templates()) {
    LabelTemplate sheet = catalogue.Resolved(t);
    if (!HoldsAll(sheet, keys)) continue;
    if (sheet.problem.empty())
      matches.templates.push_back(std::move(sheet));
    else
      matches.problems.push_back(sheet.problem);
  }
  std::sort(matches.templates.begin(), matches.templates.end(), [](const LabelTemplate& a, const LabelTemplate& b) {
    int brand = NaturalCompare(a.brand, b.brand);
    return brand != 0 ? brand < 0 : NaturalCompare(a.part, b.part) < 0;
  });
  return matches;
}

}  // namespace kelto::printout::sheets
