/*
 * Packs labels into byte strings and reads them back by position. Add puts a label's texts in a
 * fixed order at the end of the last chunk and notes chunk, offset and size; the readers slice
 * that range out and walk its length prefixes. Sorting is left to the caller, who can compare keys
 * without rebuilding a label.
 */
#include "keltoadr/batch/held_labels.hpp"

#include <algorithm>
#include <cstring>

namespace kelto::keltoadr::batch {
namespace {

// A label packed: its flag byte, then each text as its length (4 bytes)
// and its bytes, in this order, then the lines.
enum Text : std::size_t { kNameKey, kWho, kPostalCode, kCountry, kFirstLine };

void Put(std::string& out, std::string_view text) {
  const auto size = static_cast<std::uint32_t>(text.size());
  out.append(reinterpret_cast<const char*>(&size), sizeof size);
  out.append(text);
}

// The texts of a packed label after its flag byte, each in turn to each.
template <typename Each>
void Walk(std::string_view packed, Each each) {
  for (std::size_t at = 1, n = 0; at < packed.size(); ++n) {
    std::uint32_t size = 0;
    // Copied out rather than read through a pointer, because a length can start at an unaligned
    // address.
    std::memcpy(&size, packed.data() + at, sizeof size);
    at += sizeof size;
    if (!each(n, packed.substr(at, size))) return;
    at += size;
  }
}

std::string_view TextOf(std::string_view packed, std::size_t which) {
  std::string_view found;
  Walk(packed, [&](std::size_t n, std::string_view text) {
    if (n == which) found = text;
    // Ends the walk at the wanted text, so the lines after it are not visited.
    return n < which;
  });
  return found;
}

}  // namespace

void HeldLabels::Add(const LabelText& label, std::string_view nameKey) {
  // A name key "AB" and Who "Cd", with the rest empty and no lines, pack into 1 + 6 + 6 + 4 + 4 =
  // 21 bytes.
  std::string packed(1, label.Cp437 ? '\1' : '\0');
  for (std::string_view text :
       {nameKey, std::string_view(label.Who), std::string_view(label.PostalCode), std::string_view(label.Country)})
    Put(packed, text);
  for (const std::string& line : label.Lines) Put(packed, line);
  // A chunk is not grown past what it reserved, so views from the key readers stay valid while
  // labels are added. At 65500 bytes, a label of 40 would pass 65536 and starts a new chunk; one
  // larger than 64 KB gets a chunk of its own size.
  if (chunks_.empty() || chunks_.back().size() + packed.size() > kChunkBytes)
    chunks_.emplace_back().reserve(std::max(kChunkBytes, packed.size()));
  std::string& chunk = chunks_.back();
  held_.push_back({static_cast<std::uint32_t>(chunks_.size() - 1), static_cast<std::uint32_t>(chunk.size()),
                   static_cast<std::uint32_t>(packed.size())});
  chunk += packed;
}

std::string_view HeldLabels::Packed(std::size_t i) const {
  const Held& held = held_[i];
  return std::string_view(chunks_[held.chunk]).substr(held.offset, held.size);
}

LabelText HeldLabels::At(std::size_t i) const {
  const std::string_view packed = Packed(i);
  LabelText label;
  label.Cp437 = packed[0] == '\1';
  Walk(packed, [&](std::size_t n, std::string_view text) {
    // Text 0, the name key, has no place in LabelText and is skipped; texts from 4 on become the
    // lines, in order.
    if (n == kWho) label.Who = text;
    if (n == kPostalCode) label.PostalCode = text;
    if (n == kCountry) label.Country = text;
    if (n >= kFirstLine) label.Lines.emplace_back(text);
    return true;
  });
  return label;
}

std::string_view HeldLabels::NameKeyAt(std::size_t i) const { return TextOf(Packed(i), kNameKey); }
std::string_view HeldLabels::PostalCodeAt(std::size_t i) const { return TextOf(Packed(i), kPostalCode); }
std::string_view HeldLabels::CountryAt(std::size_t i) const { return TextOf(Packed(i), kCountry); }

}  // namespace kelto::keltoadr::batch
