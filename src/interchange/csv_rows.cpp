#include "interchange/csv_rows.hpp"

#include <algorithm>

#include "interchange/csv_functions.hpp"
#include "interchange/read_result.hpp"

namespace kelto::interchange {
namespace {

// What libcsv's callbacks fill and hand on, and the lines the rows start
// on. libcsv tells no positions, so the text goes in line by line: a row
// starts on the first line fed while no quote is open (the quotes seen so
// far in the row are even: strict parsing refuses a quote anywhere but
// around a field).
struct Collector {
  const CsvRowSink* sink;
  std::vector<std::string> cells;
  int rowLine = 1;
  bool stopped = false;  // the sink wants no more rows
};

void OnField(void* data, std::size_t size, void* collector) {
  static_cast<Collector*>(collector)->cells.emplace_back(static_cast<const char*>(data), size);
}

void OnRowEnd(int, void* collector) {
  auto* c = static_cast<Collector*>(collector);
  std::size_t width = c->cells.size();
  if (!c->stopped) c->stopped = !(*c->sink)({c->rowLine, std::move(c->cells)});
  c->cells.clear();
  c->cells.reserve(width);  // the next row is most likely as wide
}

class Parser {
 public:
  explicit Parser(char separator) {
    Csv().init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    Csv().set_delim(&parser_, static_cast<unsigned char>(separator));
  }
  ~Parser() { Csv().free(&parser_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // libcsv grows a field's buffer by a fixed block at a time, which copies a
  // long field over and over; fed in pieces with the block raised to the
  // buffer's size before each, the buffer doubles instead.
  bool Feed(std::string_view chunk, Collector& c) {
    constexpr std::size_t kPiece = 64 * 1024;
    for (std::size_t at = 0; at < chunk.size(); at += kPiece) {
      std::string_view piece = chunk.substr(at, kPiece);
      Csv().set_blk_size(&parser_, std::max<std::size_t>(kBlock, Csv().get_buffer_size(&parser_)));
      if (Csv().parse(&parser_, piece.data(), piece.size(), OnField, OnRowEnd, &c) != piece.size()) return false;
      if (c.stopped) break;
    }
    return true;
  }
  bool Finish(Collector& c) { return Csv().fini(&parser_, OnField, OnRowEnd, &c) == 0; }

 private:
  static constexpr std::size_t kBlock = 4096;
  csv_parser parser_{};
};

}  // namespace

char SeparatorOf(std::string_view firstLine) {
  std::size_t counts[3] = {0, 0, 0};  // , ; tab
  bool quoted = false;
  for (char c : firstLine) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == ',') ++counts[0];
    if (c == ';') ++counts[1];
    if (c == '\t') ++counts[2];
  }
  if (counts[1] > counts[0] && counts[1] >= counts[2]) return ';';
  if (counts[2] > counts[0]) return '\t';
  return ',';
}

void ForEachCsvRow(std::string_view text, char separator, int firstLine, const CsvRowSink& sink) {
  Parser parser(separator);
  Collector collector{&sink, {}};
  bool quoteOpen = false;
  int quoteLine = 0;
  int line = firstLine;
  for (std::size_t start = 0; start < text.size() && !collector.stopped; ++line) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view chunk = text.substr(start, end - start);
    if (!quoteOpen) collector.rowLine = line;
    if (!parser.Feed(chunk, collector)) {
      throw ReadError(line, "a misplaced quote: a field that has a quote must be quoted as a whole");
    }
    if (std::count(chunk.begin(), chunk.end(), '"') % 2 != 0) {
      quoteOpen = !quoteOpen;
      if (quoteOpen) quoteLine = line;
    }
    start = end;
  }
  if (!collector.stopped && !parser.Finish(collector)) throw ReadError(quoteLine, "a quoted field is not closed");
}

}  // namespace kelto::interchange
