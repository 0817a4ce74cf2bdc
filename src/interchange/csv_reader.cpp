#include "interchange/csv_reader.hpp"

#include <optional>

#include "interchange/csv_columns.hpp"
#include "interchange/csv_rows.hpp"
#include "interchange/input_text.hpp"
#include "interchange/person_builder.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

// The spreadsheet convention "sep=;" as the first line: the separator, and
// the text after that line.
bool TakeSeparatorLine(std::string_view& text, char& separator) {
  std::string_view first = FirstLine(text);
  if (first.size() != 5 || text::AsciiLower(first.substr(0, 4)) != "sep=") return false;
  separator = first[4];
  std::size_t next = text.find('\n');
  text = next == std::string_view::npos ? std::string_view() : text.substr(next + 1);
  return true;
}

// ",,," is no one; a row with only an e-mail address is someone without a
// name, to be reported.
bool IsBlankRow(const std::vector<std::string>& cells) {
  for (const std::string& cell : cells) {
    if (!text::Trim(cell, text::kBlanksAndBreaks).empty()) return false;
  }
  return true;
}

}  // namespace

void ReadCsv(std::string_view text, const PersonSink& sink) {
  char separator = ',';
  int firstLine = 1;
  if (TakeSeparatorLine(text, separator))
    firstLine = 2;
  else
    separator = SeparatorOf(FirstLine(text));
  // Each row a person as soon as it is parsed, so that rows are never all
  // held; the first may be the header instead.
  std::optional<CsvColumns> columns;
  ForEachCsvRow(text, separator, firstLine, [&](CsvRow&& row) {
    if (!columns) {
      columns = ColumnsFromHeader(row.cells);
      if (columns) return true;
      columns = DefaultColumns();
    }
    if (IsBlankRow(row.cells)) return true;
    return sink(BuildPerson(PersonFromRow(*columns, row.cells), row.line));
  });
}

}  // namespace kelto::interchange
