#pragma once
// One record of names.dat: four fixed-width, space-padded text fields and the
// record's own number, exactly 82 bytes on disk. Texts are CP437 bytes with
// no terminator and no length byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelto::model {

inline constexpr std::size_t kFirstNameWidth = 10;
inline constexpr std::size_t kLastNameWidth = 15;
inline constexpr std::size_t kStreetWidth = 25;
inline constexpr std::size_t kCityStateZipWidth = 30;
inline constexpr std::size_t kRecordSize = 82;
// Record numbers are 16-bit signed, so names.dat holds at most this many.
inline constexpr int kMaxRecords = 32767;

// The first byte of LastName in a deleted record (and of a deleted key).
inline constexpr char DeletedMark = 20;

// Every field always holds exactly its width in bytes.
struct AddressRecord {
  std::string FirstName = std::string(kFirstNameWidth, ' ');
  std::string LastName = std::string(kLastNameWidth, ' ');
  std::string Street = std::string(kStreetWidth, ' ');
  std::string CityStateZip = std::string(kCityStateZipWidth, ' ');
  std::int16_t RecordNo = 0;  // its position in names.dat, counted from 1

  bool operator==(const AddressRecord&) const = default;
};

using RecordBytes = std::array<char, kRecordSize>;

// text padded with spaces, or cut, to width.
std::string FitField(std::string_view text, std::size_t width);

// A record from its four texts (each fitted to its field) and its number.
AddressRecord MakeRecord(std::string_view firstName, std::string_view lastName, std::string_view street,
                         std::string_view cityStateZip, std::int16_t recordNo);

// The disk form: fields back to back from offset 0, RecordNo little-endian
// at offset 80. Fields of the wrong width are fitted first.
RecordBytes EncodeRecord(const AddressRecord& record);
AddressRecord DecodeRecord(const RecordBytes& bytes);

// A deleted record keeps its slot and all its bytes but the first of LastName.
inline bool IsDeleted(const AddressRecord& record) {
  return !record.LastName.empty() && record.LastName[0] == DeletedMark;
}

}  // namespace kelto::model
