#pragma once
// The printer stream of a batch of address labels for continuous stock.
// A record's label goes as Print a label sends it (the same lines through
// the same channel rule), so a batch of them is byte for byte the single
// prints one after another. A label of UTF-8 lines goes in code page 437,
// six lines, in the pitch it needs (label_fit.hpp), set before it and put
// back to pica after it. An offset moves every label: right by blanks
// before each line, in the label's pitch to the nearest column; down by
// ESC J once before the first; up by feeding the stock one inch less that
// much, so the first label is left blank, there being no paper above it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer_columns.hpp"
#include "keltoadr/batch/label_fit.hpp"
#include "keltoadr/batch/label_shortfalls.hpp"
#include "keltoadr/batch/label_text.hpp"
#include "model/address_record.hpp"
#include "printout/sheets/print_offset.hpp"

namespace kelto::keltoadr::batch {

// copies labels of each person in turn.
std::string LabelStream(const std::vector<model::AddressRecord>& people, int copies);

// What keeps an offset from being made on the stream: one to the left, since
// its first column is as far left as the printer is lined up to print.
std::optional<std::string> StreamOffsetProblem(const printout::sheets::PrintOffset& offset);

// The same stream made as the people come and sent on in pieces of a few
// KB, so that a batch of any size never holds its whole stream.
class LabelStreamWriter {
 public:
  using Send = std::function<void(std::string_view piece)>;
  // What a label could not hold goes to shortfalls, once for its copies.
  // offset: one StreamOffsetProblem finds nothing in.
  LabelStreamWriter(int copies, Send send, LabelShortfalls* shortfalls = nullptr,
                    printout::sheets::PrintOffset offset = {});

  void Add(const LabelText& label);
  // What is left sent; the stream is then whole.
  void Finish();

 private:
  void AppendLines(const std::string& indent, const auto& lines);
  std::string Indent(const StockPitch& pitch) const;

  int copies_;
  Send send_;
  LabelShortfalls* shortfalls_;
  printout::sheets::PrintOffset offset_;
  console::PrinterColumns columns_;
  std::string piece_;
};

}  // namespace kelto::keltoadr::batch
