#include "model/record_key.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kelto::model {

namespace {

constexpr std::size_t kLastNameAt = kFirstNameWidth;

// The key check works on eight bytes at a time, as words whose bytes are
// tested all at once; byte i of a word is the i-th byte in memory.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kLow7 = 0x7F * kEveryByte, kHigh = 0x80 * kEveryByte;
constexpr std::uint64_t kBlanks = ' ' * kEveryByte;

std::uint64_t Word(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  return word;
}

std::uint64_t Pair(const char* bytes) {
  std::uint16_t pair;
  std::memcpy(&pair, bytes, 2);
  return pair;
}

// The bytes of a word before byte n (none for n <= 0, all for n >= 8).
std::uint64_t BytesBefore(int n) {
  n = std::clamp(n, 0, 8);
  return n == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * n) - 1;
}

// Bit i set where byte i of word is not a blank.
unsigned FilledBytes(std::uint64_t word) {
  const std::uint64_t x = word ^ kBlanks;
  const std::uint64_t nonZero = (((x & kLow7) + kLow7) | x) & kHigh;  // a byte's top bit: it is not zero
  return static_cast<unsigned>(((nonZero >> 7) * 0x0102040810204080) >> 56);
}

// word with its bytes a to z made A to Z, every other byte kept.
std::uint64_t UpperBytes(std::uint64_t word) {
  const std::uint64_t low = word & kLow7;
  const std::uint64_t fromA = low + (0x80 - 'a') * kEveryByte;      // top bit: at least 'a'
  const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * kEveryByte;  // top bit: past 'z'
  const std::uint64_t lower = fromA & ~pastZ & ~word & kHigh;
  return word ^ (lower >> 2);  // 0x80 >> 2 is the bit between the cases
}

// A name field's trimmed text upper-cased, in two words from its first
// byte on; what follows it in the words is never looked at.
struct FoldedName {
  std::uint64_t low = 0, high = 0;
  int size = 0;
  bool innerBlank = false;  // a blank inside the trimmed text: its squeezed form differs
};

template <std::size_t Width>
FoldedName Fold(const char* field) {
  static_assert(8 < Width && Width < 16);
  constexpr unsigned kPast = 8 * (16 - Width);  // the bits of the high word past the field
  std::uint64_t low = Word(field);
  std::uint64_t high = Word(field + Width - 8) >> kPast | kBlanks << (64 - kPast);
  const unsigned filled = FilledBytes(low) | FilledBytes(high) << 8;
  const auto lead = static_cast<unsigned>(std::countr_zero(filled | 1u << Width));  // Width when all blank
  const auto end = static_cast<unsigned>(std::bit_width(filled));                   // 0 when all blank
  FoldedName name;
  name.size = end > lead ? static_cast<int>(end - lead) : 0;
  name.innerBlank = filled != (((1u << end) - 1) & ~((1u << lead) - 1));
  low = UpperBytes(low);
  high = UpperBytes(high);
  if (lead >= 8) {  // leading blanks are rare: these branches are as good as free
    low = high >> 8 * (lead - 8);
  } else if (lead > 0) {
    low = low >> 8 * lead | high << (64 - 8 * lead);
    high >>= 8 * lead;
  }
  name.low = low;
  name.high = high;
  return name;
}

// Whether key is the trimmed key "LAST, FIRST" padded with blanks. Each
// part is compared where it has to stand in the key, with loads from the
// key itself: the key is never built, and no branch depends on a length.
bool IsTrimmedKey(const KeyField& key, const FoldedName& last, const FoldedName& first) {
  static_assert(kLastNameWidth + 2 + kFirstNameWidth + 2 <= kKeyWidth, "every load below stays in the key");
  const char* k = key.data();
  const std::uint64_t k0 = Word(k), k8 = Word(k + 8), k14 = Word(k + 14), k22 = Word(k + 22);
  std::uint64_t differ = ((k0 ^ last.low) & BytesBefore(last.size)) | ((k8 ^ last.high) & BytesBefore(last.size - 8));
  const int at = last.size + 2;
  differ |= Pair(k + last.size) ^
            (static_cast<unsigned char>(KeySeparator[0]) | static_cast<unsigned char>(KeySeparator[1]) << 8);
  differ |= ((Word(k + at) ^ first.low) & BytesBefore(first.size)) |
            ((Pair(k + at + 8) ^ first.high) & BytesBefore(first.size - 8) & 0xFFFF);
  const int end = at + first.size;
  differ |= ((k0 ^ kBlanks) & ~BytesBefore(end)) | ((k8 ^ kBlanks) & ~BytesBefore(end - 8)) |
            ((k14 ^ kBlanks) & ~BytesBefore(end - 14)) | ((k22 ^ kBlanks) & ~BytesBefore(end - 22));
  return differ == 0;
}

RecordNames NamesOf(const char* record) { return {{record + kLastNameAt, kLastNameWidth}, {record, kFirstNameWidth}}; }

}  // namespace

RecordNames NamesOf(const RecordBytes& record) { return NamesOf(record.data()); }

bool KeyFitsRecord(const KeyField& key, const char* record) {
  static_assert(KeySeparator.size() == 2);
  const bool deleted = record[kLastNameAt] == DeletedMark;
  if (IsDeletedKey(key) != deleted) return false;
  const FoldedName last = Fold<kLastNameWidth>(record + kLastNameAt);
  const FoldedName first = Fold<kFirstNameWidth>(record);
  if (IsTrimmedKey(key, last, first)) return true;
  auto [lastName, firstName] = NamesOf(record);
  // Without a blank inside either name the squeezed key is the trimmed one.
  if ((last.innerBlank || first.innerBlank) && KeyIs(key, KeyForm::Squeezed, lastName, firstName)) return true;
  return deleted && KeyIs(key, KeyForm::Deleted, lastName, firstName);
}

}  // namespace kelto::model
