/*
 * Reads a CSV text as contacts, one row at a time, handing each to the sink as soon as it is
 * parsed. The columns come from the caller's list or else from the first row, which is then used
 * up as the header. They must be settled before a row can become a contact.
 */
#include "interchange/csv_contact_reader.hpp"

#include <optional>

#include "interchange/contact_text.hpp"
#include "interchange/csv_contact_columns.hpp"
#include "interchange/csv_rows.hpp"
#include "interchange/read_result.hpp"

namespace kelto::interchange {
namespace {

ContactColumns ColumnsFromList(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (!IsKnownColumn(name)) {
      throw ReadError(0, "the column list names \"" + name + "\", which is none of: " + ColumnListNames());
    }
  }
  // Needs a list that is not empty: with each name checked above, the mapping then finds at least
  // one column to return.
  return *ContactColumnsFromHeader(names);
}

ContactColumns ColumnsFromFirstRow(const CsvRow& row) {
  if (auto columns = ContactColumnsFromHeader(row.cells)) return *columns;
  throw ReadError(row.line, "the first row names none of the columns known (" + ColumnListNames() +
                                ", and the headers of the common exports); name the columns of a file "
                                "without a header with a column list");
}

bool IsBlankRow(const std::vector<std::string>& cells) {
  for (const std::string& cell : cells) {
    if (!IsBlank(cell)) return false;
  }
  return true;
}

}  // namespace

void ReadCsvContacts(std::string_view text, const CsvNaming& naming, const ContactSink& sink) {
  std::optional<ContactColumns> columns;
  if (!naming.columns.empty()) columns = ColumnsFromList(naming.columns);
  char separator = SeparatorOf(text.substr(0, text.find_first_of("\r\n")));
  ForEachCsvRow(text, separator, 1, [&](CsvRow&& row) {
    if (!columns) {
      columns = ColumnsFromFirstRow(row);
      return true;
    }
    // A row such as ",,," is passed over; the sink's false ends the reading.
    if (IsBlankRow(row.cells)) return true;
    return sink({ContactFromRow(*columns, row.cells), row.line});
  });
}

}  // namespace kelto::interchange
