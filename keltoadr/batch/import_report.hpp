#pragma once
// The import's report on standard error: a line for every file read as
// Windows-1252 and for every person changed or skipped ("FILE:LINE: NAME:
// what happened"), then the summary ("imported 512, skipped 3 already on
// file, shortened 7").

#include <string>
#include <vector>

#include "keltoadr/batch/import_plan.hpp"

namespace kelto::keltoadr::batch {

// The lines for one file's encoding and its people, each ending in a line
// feed.
std::string ReportLines(const ImportPlan& plan, const std::vector<SourceFile>& files);

// The summary line, without its line feed.
std::string Summary(const ImportPlan& plan);

// Whether any person was changed on the way in or skipped.
bool AnyChangedOrSkipped(const ImportPlan& plan);

}  // namespace kelto::keltoadr::batch
