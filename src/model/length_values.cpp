/*
 * Writes values as length-prefixed text and takes them off the front of a view again. The reader's
 * ok_ is only ever cleared, so a caller can take a whole sequence and ask Ok() once at the end.
 */
#include "model/length_values.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "model/contact_pack.hpp"

namespace kelto::model {

void PutValue(std::string& out, std::string_view value) {
  out += std::to_string(value.size());
  out += '\n';
  out += value;
  out += '\n';
}

void PutStoredContact(std::string& out, const StoredContact& contact) {
  PutValue(out, PackContact(contact.Person));
  PutValue(out, std::string_view(contact.Record.data(), contact.Record.size()));
  PutValue(out, contact.Deleted ? "1" : "0");
}

// For "3\nabc\n" newline is 1 and size 3: the value is bytes 2 to 4, and 1 + 3 + 2 = 6 bytes are
// dropped. The view returned points into the reader's text, which must outlive it.
std::string_view ValueReader::Take() {
  const std::size_t newline = text_.find('\n');
  std::size_t size = 0;
  if (!ok_ || newline == std::string_view::npos ||
      std::from_chars(text_.data(), text_.data() + newline, size).ptr != text_.data() + newline ||
      text_.size() - newline - 1 < size + 1 || text_[newline + 1 + size] != '\n') {
    ok_ = false;
    return {};
  }
  const std::string_view value = text_.substr(newline + 1, size);
  text_.remove_prefix(newline + size + 2);
  return value;
}

RecordBytes ValueReader::TakeRecord() {
  const std::string_view value = Take();
  RecordBytes bytes{};
  if (value.size() != bytes.size())
    ok_ = false;
  else
    std::copy(value.begin(), value.end(), bytes.begin());
  return bytes;
}

int ValueReader::TakeNumber() {
  const std::string_view text = Take();
  int number = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), number).ptr != text.data() + text.size()) ok_ = false;
  return number;
}

// The order of takes must match PutStoredContact's. A packed contact that UnpackContact rejects
// fails the reader instead of throwing.
StoredContact ValueReader::TakeStoredContact() {
  StoredContact contact;
  const std::string_view packed = Take();
  try {
    if (ok_) contact.Person = UnpackContact(packed);
  } catch (const std::invalid_argument&) {
    ok_ = false;
  }
  contact.Record = TakeRecord();
  contact.Deleted = Take() == "1";
  return contact;
}

}  // namespace kelto::model
