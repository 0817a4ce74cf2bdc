#pragma once
// The address label of one record, as Print a label sends it and the batch
// labels repeat it: the four fields at their full widths (trailing blanks
// included, no escape sequences, so the printer keeps its lettering), then
// two empty lines. Each line goes to the printer followed by CR LF; the
// label takes six lines, an inch of label stock.

#include <array>
#include <string_view>

#include "model/address_record.hpp"

namespace kelto::model {

inline constexpr std::size_t kLabelLines = 6;

// Views into record, which must outlive them.
std::array<std::string_view, kLabelLines> AddressLabelLines(const AddressRecord& record);

}  // namespace kelto::model
