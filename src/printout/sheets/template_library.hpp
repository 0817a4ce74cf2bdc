#pragma once
// The label template library of this machine: a directory of
// *-templates.xml files with paper-sizes.xml beside them. Debian's
// glabels-data installs it; KELTO_TEMPLATES_DIR names another directory.

#include <string>
#include <string_view>
#include <vector>

#include "printout/sheets/label_templates.hpp"

namespace kelto::printout::sheets {

inline constexpr const char* kTemplatePackage = "glabels-data";
inline constexpr const char* kTemplatesDirVariable = "KELTO_TEMPLATES_DIR";
inline constexpr const char* kInstalledTemplatesDir = "/usr/share/libglabels-3.0/templates";

// KELTO_TEMPLATES_DIR when set, else where the package puts the library.
std::string DefaultTemplateDirectory();

// How names are compared: lower case, without blanks and hyphens.
std::string ComparableName(std::string_view name);

class TemplateLibrary {
 public:
  explicit TemplateLibrary(std::string directory = DefaultTemplateDirectory());

  const std::string& Directory() const { return directory_; }
  bool Installed() const { return !files_.empty(); }
  // What a user is told when it is not: which package brings the library.
  std::string WhyNotInstalled() const;

  // The template that BRAND-PART names, brand and part compared together by
  // ComparableName; between templates that compare alike, the one written
  // exactly so. Its equiv is followed and its paper size filled in. Throws
  // UnknownLayout when no template has the name, several have it or none is
  // installed, and LayoutError when it is broken.
  // The files named after the name's brand ("avery-us-templates.xml" for
  // "avery-5160") are read first and the others only when those lack it,
  // so a name matching templates of both is taken from its brand's files.
  LabelTemplate Find(std::string_view name) const;

  // Every template whose brand and part, description, paper or shape holds
  // each word (compared as names), ordered by brand and part.
  struct Matches {
    std::vector<LabelTemplate> templates;  // each usable, if maybe not printable
    std::vector<std::string> problems;     // files and matching templates that cannot be used
  };
  Matches Matching(const std::vector<std::string>& words) const;

 private:
  std::string directory_;
  std::vector<std::string> files_;  // the template files, sorted
};

}  // namespace kelto::printout::sheets
