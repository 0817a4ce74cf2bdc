#pragma once
// The form of the undo files beside names.dat: values one after another,
// each its length in decimal on a line of its own, then its bytes and a
// line feed, so that a value may hold any byte and a file cut short is
// seen.

#include <string>
#include <string_view>

#include "model/address_record.hpp"
#include "model/contact_store.hpp"

namespace kelto::model {

void PutValue(std::string& out, std::string_view value);
// A contact as the store holds it: packed, the record bytes it was
// projected to and its deleted mark.
void PutStoredContact(std::string& out, const StoredContact& contact);

// Reads the values back in the order they were put; any that is not there
// whole fails the reader, and every value after it is empty.
class ValueReader {
 public:
  explicit ValueReader(std::string_view text) : text_(text) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return text_.empty(); }

  std::string_view Take();
  RecordBytes TakeRecord();
  int TakeNumber();
  StoredContact TakeStoredContact();

 private:
  std::string_view text_;
  bool ok_ = true;
};

}  // namespace kelto::model
