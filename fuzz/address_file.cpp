// An address file of any format, read as the import reads it. A file is
// either refused with a ReadError or read as people whose fields are code
// page 437 within their widths, trimmed, a skipped person being one without
// a last name; the people an import would keep, written as CSV or vCard and
// read again, come back unchanged and with no notes.

#include <string>
#include <vector>

#include "fuzz/check.hpp"
#include "interchange/formats.hpp"

using namespace kelto::interchange;
using kelto::fuzz::Require;

namespace {

void CheckPerson(const ReadPerson& p) {
  for (Field field : kFields) {
    const std::string& text = p.person[field];
    Require(text.size() <= FieldWidth(field), "a field within its width");
    Require(text.empty() || (text.front() != ' ' && text.back() != ' '), "a field without blanks at its ends");
  }
  Require(p.Skipped() == p.person.LastName.empty(), "skipped exactly when there is no last name");
}

void CheckRoundTrip(Format format, const std::vector<Person>& kept) {
  if (kept.empty()) return;  // nobody: an empty vCard file, which is no file of addresses
  ReadResult again = ReadAddresses(WriteAddresses(format, kept), format);
  Require(again.people.size() == kept.size(), "as many people read back as written");
  for (std::size_t i = 0; i < kept.size(); ++i) {
    Require(again.people[i].person == kept[i], "a person read back as written");
    Require(again.people[i].notes.empty(), "nothing changed on the way back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadResult result;
  try {
    result = ReadAddresses(kelto::fuzz::AsText(data, size));
  } catch (const ReadError&) {
    return 0;
  }
  std::vector<Person> kept;
  for (const ReadPerson& p : result.people) {
    CheckPerson(p);
    if (!p.Skipped()) kept.push_back(p.person);
  }
  CheckRoundTrip(Format::Csv, kept);
  CheckRoundTrip(Format::Vcard, kept);
  return 0;
}
