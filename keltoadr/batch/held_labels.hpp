#pragma once
// Labels held until they can go out in the order asked for: each label's
// text packed one after another into 64 KB chunks (a string a line and a
// vector a label took twice the text again), with the key it sorts by in
// name order beside it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "keltoadr/batch/label_text.hpp"

namespace kelto::keltoadr::batch {

class HeldLabels {
 public:
  // nameKey orders the labels by name: the index key of the record; labels
  // of equal keys (all "" when they are added in index order) keep the
  // order they were added in.
  void Add(const LabelText& label, std::string_view nameKey);

  std::size_t size() const { return held_.size(); }
  LabelText At(std::size_t i) const;
  std::string_view NameKeyAt(std::size_t i) const;
  std::string_view PostalCodeAt(std::size_t i) const;
  std::string_view CountryAt(std::size_t i) const;

 private:
  static constexpr std::size_t kChunkBytes = 64 * 1024;
  struct Held {
    std::uint32_t chunk, offset, size;
  };
  std::string_view Packed(std::size_t i) const;

  std::deque<std::string> chunks_;
  std::vector<Held> held_;
};

}  // namespace kelto::keltoadr::batch
