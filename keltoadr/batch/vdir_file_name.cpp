#include "keltoadr/batch/vdir_file_name.hpp"

#include <algorithm>
#include <cstdint>

namespace kelto::keltoadr::batch {
namespace {

// A UID longer than this is named by its hash: with ".vcf" it stays well
// under the 255 bytes a file name may have.
constexpr std::size_t kLongestNamedUid = 200;

// A UID that cannot be a file name as it is: a path, hidden, control bytes
// (a newline in a name breaks the shell loops people run over a vdir), or
// too long.
bool Unsafe(std::string_view uid) {
  return uid.empty() || uid.size() > kLongestNamedUid || uid.front() == '.' || std::ranges::any_of(uid, [](char c) {
           const auto byte = static_cast<unsigned char>(c);
           return c == '/' || byte < 0x20 || byte == 0x7f;
         });
}

// FNV-1a, 64 bits: fixed here, unlike std::hash, so that the name is the
// same from one build to the next.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash) {
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return hash;
}

std::string Hex(std::uint64_t value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(16, '0');
  for (std::size_t i = 16; i-- > 0; value >>= 4) text[i] = kHex[value & 15];
  return text;
}

}  // namespace

std::string VdirFileName(std::string_view uid) {
  if (!Unsafe(uid)) return std::string(uid) + ".vcf";
  // Two hashes of different bases: 128 bits, so that two UIDs sharing a
  // name is not a case to handle.
  return "uid-" + Hex(Fnv1a(uid, 0xcbf29ce484222325ULL)) + Hex(Fnv1a(uid, 0x84222325cbf29ce4ULL)) + ".vcf";
}

bool IsVdirCardName(std::string_view name) { return name.size() > 4 && name.front() != '.' && name.ends_with(".vcf"); }

}  // namespace kelto::keltoadr::batch
