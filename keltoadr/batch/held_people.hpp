#pragma once
// The people of a file held while an import decides on them: each record
// in a fixed 104 bytes (its four code page 437 fields, their lengths, its
// line, where its contact is and its duplicate key's hash) rather than a struct of four strings and a vector, which
// took twice the size of a vCard file again, and beside it the whole contact packed beside the others; the notes of the
// few people changed on the way in are kept beside them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "interchange/read_result.hpp"

namespace kelto::keltoadr::batch {

class HeldPeople {
 public:
  // p's fields must be within their widths, as every reader gives them;
  // contact is the whole contact packed (model/contact_pack.hpp), keyHash
  // a hash of its duplicate key (keltoadr/batch/import_duplicate.hpp), 0
  // for a contact without a name, kept so that the plan need not unpack
  // every contact to make its key again.
  void Add(interchange::ReadPerson&& p, std::string_view contact = {}, std::uint32_t keyHash = 0);

  // People are numbered from 0 in the order added; a number stays the
  // person's after those before it are let go.
  std::size_t size() const { return dropped_ + people_.size(); }
  bool Empty() const { return people_.empty(); }

  interchange::Person PersonAt(std::size_t i) const;
  // One field of PersonAt(i), without making the other three.
  std::string_view FieldAt(std::size_t i, interchange::Field field) const;
  int LineAt(std::size_t i) const { return Held(i).line; }
  std::string_view ContactAt(std::size_t i) const;
  std::uint32_t KeyHashAt(std::size_t i) const { return Held(i).keyHash; }
  const std::vector<interchange::Note>& NotesAt(std::size_t i) const;  // empty for most
  bool SkippedAt(std::size_t i) const;                                 // no last name

  // The first person still held let go, its notes with it.
  void DropFront();

  // The contacts of people before i let go, as far as they fill chunks of
  // their own; ContactAt is not to be asked of them again.
  void DropContactsBefore(std::size_t i);

 private:
  static constexpr std::size_t kTextBytes = 80;  // the four field widths
  struct Person {
    std::array<char, kTextBytes> text;
    std::array<std::uint8_t, 4> lengths;
    std::int32_t line;
    std::uint32_t chunk;  // where its contact is: chunk number, offset and size
    std::uint32_t offset;
    std::uint32_t size;
    std::uint32_t keyHash;
  };
  static_assert(sizeof(Person) == 104, "a person held costs every person of a large file");
  const Person& Held(std::size_t i) const { return people_[i - dropped_]; }

  // The contacts one after another in chunks of kChunkBytes (a larger one
  // alone in its own): a string each took twice the bytes of a small one.
  static constexpr std::size_t kChunkBytes = 64 * 1024;
  std::deque<Person> people_;
  std::size_t dropped_ = 0;
  std::deque<std::string> chunks_;
  std::size_t droppedChunks_ = 0;
  std::deque<std::pair<std::size_t, std::vector<interchange::Note>>> notes_;  // by person, in order
};

}  // namespace kelto::keltoadr::batch
