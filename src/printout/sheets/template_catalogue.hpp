#pragma once
// The templates of a library as far as they have been read, for one look-up
// or one listing: files are read when asked for, an equiv template is
// resolved to the sheet it shares, and a paper size is filled in from
// paper-sizes.xml. Internal to the template library.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printout/sheets/label_templates.hpp"
#include "printout/sheets/paper_sizes.hpp"

namespace kelto::printout::sheets::detail {

class TemplateCatalogue {
 public:
  TemplateCatalogue(std::string directory, std::vector<std::string> files);

  // Reads the files not read yet for which which(path) holds; one that
  // cannot be read is kept in FileProblems.
  void Read(const std::function<bool(const std::string&)>& which);
  void ReadAll() {
    Read([](const std::string&) { return true; });
  }

  const std::vector<LabelTemplate>& Templates() const { return templates_; }
  const std::vector<std::string>& FileProblems() const { return fileProblems_; }
  // Indices of the templates whose brand and part compare as key.
  std::vector<std::size_t> Named(const std::string& key) const;

  // The template as a sheet: its equiv followed (reading the other files
  // when the sheet it names is not read yet) and its paper filled in; a
  // failure of either becomes its problem.
  LabelTemplate Resolved(LabelTemplate t);

 private:
  std::optional<std::size_t> Own(const std::string& brand, const std::string& part) const;
  std::string SharedSheet(LabelTemplate& t);
  void FillPaper(LabelTemplate& t);

  std::string directory_;
  std::vector<std::string> files_;
  std::vector<bool> read_;
  std::vector<LabelTemplate> templates_;
  std::vector<std::string> keys_;  // ComparableName of brand and part, by template
  std::vector<std::string> fileProblems_;
  std::optional<std::vector<PaperSize>> papers_;
  std::string paperProblem_;
};

}  // namespace kelto::printout::sheets::detail
