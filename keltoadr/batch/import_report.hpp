#pragma once
// The import's report on standard error: a line for every file read as
// Windows-1252, for every person skipped and for every person whose record
// is not the whole of what the file said ("FILE:LINE: NAME: what
// happened"; a person merged, "merged into #12 on file"), then the summary,
// each kind once and counted: the people kept, the people merged, what of them the record shortened (kept whole in the
// store), what only the store keeps, and the people skipped ("3 people kept; 1 last name longer than the record, kept
// whole in the store; 2 phones only in the store").

#include <string>
#include <vector>

#include "keltoadr/batch/import_plan.hpp"

namespace kelto::keltoadr::batch {

// The lines for one file's encoding and its people, each ending in a line
// feed.
std::string ReportLines(const ImportPlan& plan, const std::vector<SourceFile>& files);

// The summary line, without its line feed.
std::string Summary(const ImportPlan& plan);

// Whether any person was not kept (skipped); a person whose record was
// shortened is kept whole in the store, one merged in the contact it joins.
bool AnyNotKept(const ImportPlan& plan);

}  // namespace kelto::keltoadr::batch
