#pragma once
// RFC 4180 rows, parsed by libcsv, each with the line it starts on.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::interchange {

struct CsvRow {
  int line;  // where the row starts, from 1
  std::vector<std::string> cells;
};

// The separator a file's first line uses: ';' or a tab when the line holds
// more of it than commas (outside quotes), else ','.
char SeparatorOf(std::string_view firstLine);

// Where each row goes as soon as it is parsed; false for no more.
using CsvRowSink = std::function<bool(CsvRow&&)>;

// Every row of text to sink, in order, until it returns false: quoted fields
// with doubled quotes, separators and line breaks inside them, CR LF or LF;
// blank lines are no rows; blanks around an unquoted field are not part of it. Throws ReadError for a quote left open
// (with the line it opens on) and for a quote misplaced in or after a field.
// firstLine is the number of text's first line in its file.
void ForEachCsvRow(std::string_view text, char separator, int firstLine, const CsvRowSink& sink);

}  // namespace kelto::interchange
