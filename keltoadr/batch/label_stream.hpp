#pragma once
// The printer stream of a batch of address labels: each person's label as
// Print a label sends it (the same lines through the same channel rule), so
// on continuous stock the batch is byte for byte the single prints one
// after another.

#include <string>
#include <vector>

#include "model/address_record.hpp"

namespace kelto::keltoadr::batch {

// copies labels of each person in turn.
std::string LabelStream(const std::vector<model::AddressRecord>& people, int copies);

// count labels with nothing on them: the feed past count cells.
std::string BlankLabels(int count);

}  // namespace kelto::keltoadr::batch
