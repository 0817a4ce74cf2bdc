#pragma once
// The whole contact from a file: every reader of the contact formats hands
// each person on as soon as it is read, so that a large file's people are
// never all held at once.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/contact.hpp"

namespace kelto::interchange {

struct ReadContact {
  model::Contact contact;  // UTF-8 as read
  int line = 0;            // where the person starts in the file, from 1
};

// Where a reader hands each contact; false asks it to read no further.
using ContactSink = std::function<bool(ReadContact&&)>;

enum class ContactFormat { Vcard, Csv, Abook, Ldif };

// "vcard", "csv", "abook", "ldif".
std::optional<ContactFormat> ContactFormatNamed(std::string_view name);

// From content (UTF-8): vCard at BEGIN:VCARD, abook at [format], LDIF at a
// first line of "dn:" or "version:" (comment lines left aside), else CSV.
ContactFormat DetectContactFormat(std::string_view text);

// How a CSV file's columns are named: by its first row, or, for a file
// without a header, by a list such as "first,last,street,city".
struct CsvNaming {
  std::vector<std::string> columns;  // empty: the first row names them
};

// bytes (any encoding DecodeInput takes; taken, not copied) as contacts to
// sink, in the given format or the one the content shows. Throws ReadError.
// Whether the file was read as Windows-1252.
bool ReadContactsInto(std::string bytes, std::optional<ContactFormat> format, const CsvNaming& naming,
                      const ContactSink& sink);

// The same for text already decoded to UTF-8, which is only read: a caller
// that reads a file twice keeps one copy of it.
void ReadContactText(std::string_view utf8, std::optional<ContactFormat> format, const CsvNaming& naming,
                     const ContactSink& sink);

// The same, all held: for tests and small files.
std::vector<ReadContact> ReadContacts(std::string_view bytes, std::optional<ContactFormat> format = std::nullopt,
                                      const CsvNaming& naming = {});

}  // namespace kelto::interchange
