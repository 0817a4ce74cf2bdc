#pragma once
// Whole contacts as CSV with the header another address book's import
// maps: Google's (a column for each address part, phone, e-mail address
// and web page, numbered as far as the contacts need, then a column for
// each X- property kept) or Outlook's (a fixed set: three addresses by
// kind, phones by kind, three e-mail addresses). Comma separated, CR LF,
// UTF-8; a cell with a comma, quote, line break or blank at an end quoted.

#include <string>
#include <vector>

#include "model/contact.hpp"

namespace kelto::interchange {

std::string WriteGoogleCsv(const std::vector<model::Contact>& contacts);

// What Outlook's header has no column for (a fourth address, more phones
// of one kind, more e-mail addresses, the kept properties) is left out.
std::string WriteOutlookCsv(const std::vector<model::Contact>& contacts);

}  // namespace kelto::interchange
