#pragma once
// Whether an index entry's key is one its record can have: the check that
// decides at every load whether names.ndx can be trusted, run for every
// record of the file, so its common case is built for speed.

#include "model/address_record.hpp"
#include "model/index.hpp"

namespace kelto::model {

// The record's last and first name, as its disk form holds them.
struct RecordNames {
  std::string_view last, first;
};
RecordNames NamesOf(const RecordBytes& record);

// True when the deleted marks of key and record agree and key is the
// trimmed or the squeezed key of the record's names or, for a deleted
// record only, their deleted key. The same answer as asking KeyIs for
// each form, without a loop whose length depends on the names for the
// usual record: one whose key is its trimmed key.
// The record is given by its first byte (as it lies in a block of records).
bool KeyFitsRecord(const KeyField& key, const char* record);
inline bool KeyFitsRecord(const KeyField& key, const RecordBytes& record) { return KeyFitsRecord(key, record.data()); }

}  // namespace kelto::model
