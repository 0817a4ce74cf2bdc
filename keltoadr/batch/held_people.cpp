/*
 * Packs each person into a fixed-size entry and its contact into a shared chunk, and hands them
 * back by number while the oldest are let go. Numbers of people and chunks count from the first
 * ever added, so lookups subtract dropped_ or droppedChunks_ to index the deques. Views from
 * FieldAt and ContactAt point into this storage and end with the entry or chunk behind them.
 */
#include "keltoadr/batch/held_people.hpp"

#include <algorithm>
#include <stdexcept>

namespace kelto::keltoadr::batch {
namespace {

// Where field starts in a held person's text: the widths before it.
std::size_t OffsetOf(interchange::Field field) {
  // With widths 10, 15, 25 and 30, the third field starts at 25 and the fourth at 50.
  std::size_t offset = 0;
  for (interchange::Field before : interchange::kFields) {
    if (before == field) break;
    offset += interchange::FieldWidth(before);
  }
  return offset;
}

const std::vector<interchange::Note> kNoNotes;

}  // namespace

void HeldPeople::Add(interchange::ReadPerson&& p, std::string_view contact, std::uint32_t keyHash) {
  // A chunk of 65,000 bytes cannot take 600 more (65,600 > 65,536), so a new one opens.
  if (chunks_.empty() || chunks_.back().size() + contact.size() > kChunkBytes) {
    chunks_.emplace_back().reserve(std::max(kChunkBytes, contact.size()));
  }
  std::string& chunk = chunks_.back();
  Person& held = people_.emplace_back();
  held.line = p.line;
  held.chunk = static_cast<std::uint32_t>(droppedChunks_ + chunks_.size() - 1);
  held.offset = static_cast<std::uint32_t>(chunk.size());
  held.size = static_cast<std::uint32_t>(contact.size());
  held.keyHash = keyHash;
  chunk += contact;
  for (std::size_t f = 0; f < interchange::kFields.size(); ++f) {
    const interchange::Field field = interchange::kFields[f];
    const std::string& text = p.person[field];
    if (text.size() > interchange::FieldWidth(field)) {
      // Entry and contact bytes are taken back before the throw, so the numbering stays as it was.
      people_.pop_back();
      chunk.resize(chunk.size() - contact.size());
      throw std::length_error("a field of a person read is longer than its width");
    }
    std::copy(text.begin(), text.end(), held.text.begin() + static_cast<std::ptrdiff_t>(OffsetOf(field)));
    held.lengths[f] = static_cast<std::uint8_t>(text.size());
  }
  // Numbers only grow here, which keeps notes_ sorted for the binary search in NotesAt.
  if (!p.notes.empty()) notes_.emplace_back(size() - 1, std::move(p.notes));
}

interchange::Person HeldPeople::PersonAt(std::size_t i) const {
  interchange::Person person;
  for (const interchange::Field field : interchange::kFields) person[field] = FieldAt(i, field);
  return person;
}

std::string_view HeldPeople::FieldAt(std::size_t i, interchange::Field field) const {
  const Person& held = Held(i);
  // Add stores lengths by position in kFields, so that order must match the enum's values.
  return {held.text.data() + OffsetOf(field), held.lengths[static_cast<std::size_t>(field)]};
}

const std::vector<interchange::Note>& HeldPeople::NotesAt(std::size_t i) const {
  auto at = std::lower_bound(notes_.begin(), notes_.end(), i, [](const auto& n, std::size_t j) { return n.first < j; });
  return at != notes_.end() && at->first == i ? at->second : kNoNotes;
}

bool HeldPeople::SkippedAt(std::size_t i) const {
  const std::vector<interchange::Note>& notes = NotesAt(i);
  return std::any_of(notes.begin(), notes.end(),
                     [](const interchange::Note& n) { return n.kind == interchange::Note::Kind::NoLastName; });
}

std::string_view HeldPeople::ContactAt(std::size_t i) const {
  const Person& held = Held(i);
  return std::string_view(chunks_[held.chunk - droppedChunks_]).substr(held.offset, held.size);
}

void HeldPeople::DropFront() {
  if (!notes_.empty() && notes_.front().first == dropped_) notes_.pop_front();
  people_.pop_front();
  ++dropped_;
  DropContactsBefore(dropped_);
}

void HeldPeople::DropContactsBefore(std::size_t i) {
  // Past the last person every chunk goes; otherwise person i's own chunk stays, even if earlier
  // people share it.
  const std::size_t first = i >= size() ? droppedChunks_ + chunks_.size() : Held(i).chunk;
  for (; droppedChunks_ < first; ++droppedChunks_) chunks_.pop_front();
}

}  // namespace kelto::keltoadr::batch
