#pragma once
// The record of a slot a person is merged into: as it was, but for each
// blank field, which the merged contact's projection fills; and the key
// its index entry then needs, made as the screens' edit makes it, when its
// name changed. keltoadr merge and import --merge change a kept record the
// same way.

#include <optional>

#include "model/address_record.hpp"
#include "model/contact.hpp"
#include "model/index.hpp"

namespace kelto::keltoadr::batch {

model::AddressRecord MergedRecord(const model::AddressRecord& kept, const model::Contact& merged);

// Nothing when after has before's names.
std::optional<model::KeyField> MergedKey(const model::AddressRecord& before, const model::AddressRecord& after);

}  // namespace kelto::keltoadr::batch
