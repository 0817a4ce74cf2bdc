// The names.ndx reader on any text. Each line: a parsed entry has a full
// key, the one on the line, and written back and read again is the same entry. The whole text,
// as a file of a record count near its line count: a trusted index holds
// every record number 1 to the count once, written back it reads the same,
// and an untrusted one holds nothing.

#include <algorithm>
#include <vector>

#include "model/index_file.hpp"
#include "fuzz/check.hpp"

using namespace kelto::model;
using kelto::fuzz::Require;

namespace {

void CheckLine(std::string_view line) {
  auto entry = ParseIndexLine(line);
  if (!entry) return;
  Require(entry->Key.size() == kKeyWidth, "a key that is not full width");
  // The line (without a CR at its end) opens with a quote, the key, blanks
  // the key drops, a quote and a comma.
  if (line.back() == '\r') line.remove_suffix(1);
  std::string_view key = KeyText(*entry);
  std::string_view after = line.substr(std::min(line.size(), 1 + key.size()));
  Require(line.substr(1, key.size()) == key && after.find_first_not_of(' ') == after.find("\","),
          "the key is not the one on the line");
  std::string written = FormatIndexLine(*entry);
  Require(written.ends_with("\r\n"), "a written line does not end in CR LF");
  written.pop_back();
  Require(ParseIndexLine(written) == entry, "a written line does not read back");
}

void CheckFile(std::string_view contents, std::int16_t recordCount) {
  ParsedIndex parsed = ParseIndexFile(contents, recordCount);
  if (!parsed.Problem.empty()) {
    Require(parsed.Entries.empty(), "an untrusted index holds entries");
    return;
  }
  std::size_t count = recordCount > 0 ? static_cast<std::size_t>(recordCount) : 0;
  Require(parsed.Entries.size() == count, "a trusted index of the wrong size");
  std::vector<bool> seen(count + 1, false);
  for (const IndexEntry& entry : parsed.Entries) {
    Require(entry.RecordNo >= 1 && static_cast<std::size_t>(entry.RecordNo) <= count, "a record number out of range");
    Require(!seen[static_cast<std::size_t>(entry.RecordNo)], "a record number twice");
    seen[static_cast<std::size_t>(entry.RecordNo)] = true;
  }
  ParsedIndex again = ParseIndexFile(FormatIndexFile(parsed.Entries), recordCount);
  Require(again.Problem.empty() && again.Entries == parsed.Entries, "a written index does not read back");
}

std::int16_t LineCount(std::string_view text) {
  std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  if (!text.empty() && text.back() != '\n') ++lines;
  return static_cast<std::int16_t>(std::min<std::size_t>(lines, kMaxRecords));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = kelto::fuzz::AsText(data, size);
  for (std::string_view rest = text; !rest.empty();) {
    std::size_t lf = rest.find('\n');
    CheckLine(rest.substr(0, lf));
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
  }
  // The first byte picks the count: two below the line count up to one
  // above. A file's opening quote (34) picks the line count itself.
  if (size > 0) CheckFile(text, static_cast<std::int16_t>(LineCount(text) + data[0] % 4 - 2));
  return 0;
}
