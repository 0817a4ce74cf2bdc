#pragma once
// The printer stream of a batch of address labels: each person's label as
// Print a label sends it (the same lines through the same channel rule), so
// on continuous stock the batch is byte for byte the single prints one
// after another.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer_columns.hpp"
#include "keltoadr/batch/label_text.hpp"
#include "model/address_record.hpp"

namespace kelto::keltoadr::batch {

// copies labels of each person in turn.
std::string LabelStream(const std::vector<model::AddressRecord>& people, int copies);

// count labels with nothing on them: the feed past count cells.
std::string BlankLabels(int count);

// The same stream made as the people come and sent on in pieces of a few
// KB, so that a batch of any size never holds its whole stream.
class LabelStreamWriter {
 public:
  using Send = std::function<void(std::string_view piece)>;
  LabelStreamWriter(int copies, Send send) : copies_(copies), send_(std::move(send)) {}

  void Add(const LabelText& label);
  // What is left sent; the stream is then whole.
  void Finish();

 private:
  int copies_;
  Send send_;
  console::PrinterColumns columns_;
  std::string piece_;
};

}  // namespace kelto::keltoadr::batch
