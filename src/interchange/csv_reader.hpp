#pragma once
// The CSV reader: the header row mapped by name (see csv_columns.hpp), or
// first, last, street, city when the first row names no known column; the
// separator ',' unless the first line holds more ';' or tabs, or begins
// "sep=" as spreadsheets write it.

#include <string_view>

#include "interchange/read_result.hpp"

namespace kelto::interchange {

// text: UTF-8 (DecodeInput's); each person to sink, in file order. Throws
// ReadError.
void ReadCsv(std::string_view text, const PersonSink& sink);

}  // namespace kelto::interchange
