/*
 * Turns address records into their disk bytes and back. PutField does the fitting for both
 * FitField and EncodeRecord, so a field fitted early and one fitted while encoding come out the
 * same; DecodeRecord finds the fields by the offsets below and keeps their padding.
 */
#include "model/address_record.hpp"

#include <algorithm>

namespace kelto::model {

namespace {

// Each offset is the sum of the widths before it: 10, 25, 50 and 80.
constexpr std::size_t kLastNameOffset = kFirstNameWidth;
constexpr std::size_t kStreetOffset = kLastNameOffset + kLastNameWidth;
constexpr std::size_t kCityStateZipOffset = kStreetOffset + kStreetWidth;
constexpr std::size_t kRecordNoOffset = kCityStateZipOffset + kCityStateZipWidth;
static_assert(kRecordNoOffset + 2 == kRecordSize);

// Writes text fitted to width at out and returns the position after it.
char* PutField(char* out, std::string_view text, std::size_t width) {
  // Longer text is cut: for a width of 10, 12 bytes copy 10 and fill none, 4 bytes copy 4 and fill
  // 6.
  std::size_t n = std::min(text.size(), width);
  std::copy_n(text.data(), n, out);
  std::fill_n(out + n, width - n, ' ');
  return out + width;
}

}  // namespace

std::string FitField(std::string_view text, std::size_t width) {
  std::string field(width, ' ');
  PutField(field.data(), text, width);
  return field;
}

AddressRecord MakeRecord(std::string_view firstName, std::string_view lastName, std::string_view street,
                         std::string_view cityStateZip, std::int16_t recordNo) {
  return AddressRecord{FitField(firstName, kFirstNameWidth), FitField(lastName, kLastNameWidth),
                       FitField(street, kStreetWidth), FitField(cityStateZip, kCityStateZipWidth), recordNo};
}

RecordBytes EncodeRecord(const AddressRecord& record) {
  RecordBytes bytes{};
  char* out = bytes.data();
  out = PutField(out, record.FirstName, kFirstNameWidth);
  out = PutField(out, record.LastName, kLastNameWidth);
  out = PutField(out, record.Street, kStreetWidth);
  PutField(out, record.CityStateZip, kCityStateZipWidth);
  // Unsigned, so that the shift gives the plain high byte: 300 is 0x012C, stored as 0x2C at 80 and
  // 0x01 at 81.
  auto no = static_cast<std::uint16_t>(record.RecordNo);
  bytes[kRecordNoOffset] = static_cast<char>(no & 0xFF);
  bytes[kRecordNoOffset + 1] = static_cast<char>(no >> 8);
  return bytes;
}

AddressRecord DecodeRecord(const RecordBytes& bytes) {
  const char* in = bytes.data();
  AddressRecord record;
  record.FirstName.assign(in, kFirstNameWidth);
  record.LastName.assign(in + kLastNameOffset, kLastNameWidth);
  record.Street.assign(in + kStreetOffset, kStreetWidth);
  record.CityStateZip.assign(in + kCityStateZipOffset, kCityStateZipWidth);
  // Through uint8_t first, since a char of 0x80 or above may be negative and its sign bits would
  // spill into the high byte.
  auto low = static_cast<std::uint8_t>(bytes[kRecordNoOffset]);
  auto high = static_cast<std::uint8_t>(bytes[kRecordNoOffset + 1]);
  record.RecordNo = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  return record;
}

}  // namespace kelto::model
