#pragma once
// import --merge's plan: the people read and the live contacts on file are
// grouped by the duplicate rules (model/duplicate_rules.hpp), and each
// person of a group is folded (model/contact_merge.hpp: nothing dropped)
// into its first contact on file, the one of the lowest slot, or, in a
// group of people read only, into the first of them, which is added. The
// others are planned as a plain import plans them, so that one of the same
// name and address stays skipped.

#include <string_view>
#include <vector>

#include "keltoadr/batch/import_on_file.hpp"
#include "keltoadr/batch/import_plan.hpp"

namespace kelto::keltoadr::batch {

// The plan, with each contact on file that people are merged into, and each
// person added that later ones are merged into, made whole. A phone without
// a country code is read in homeCountry's numbering.
ImportPlan PlanMergingImport(const std::vector<SourceFile>& files, const KeysOnFile& keys, ContactsOnFile onFile,
                             std::string_view homeCountry);

}  // namespace kelto::keltoadr::batch
