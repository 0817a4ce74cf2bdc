#pragma once
// CSV as whole contacts: the columns named by the first row (see
// csv_contact_columns.hpp) or by a column list for a file without a
// header, every column the table does not know kept as an X- property of
// the contact. A first row that names none of the known columns is
// refused: nothing is stored from a guess. Comma, semicolon or tab
// separated, as the first line shows.

#include <string_view>

#include "interchange/contact_read.hpp"

namespace kelto::interchange {

// text: UTF-8 (DecodeInput's). Throws ReadError.
void ReadCsvContacts(std::string_view text, const CsvNaming& naming, const ContactSink& sink);

}  // namespace kelto::interchange
