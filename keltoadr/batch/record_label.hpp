#pragma once
// A record's label as Print a label prints it: its four fields and two
// empty lines in code page 437, handed on as a LabelText.

#include "keltoadr/batch/label_text.hpp"
#include "model/address_record.hpp"

namespace kelto::keltoadr::batch {

LabelText RecordLabel(const model::AddressRecord& record);

}  // namespace kelto::keltoadr::batch
