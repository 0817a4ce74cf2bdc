/*
 * Checks the fixed 82-byte form of an address record: four blank-padded texts of 10, 15, 25 and 30
 * characters, then a two-byte number, encoded, cut to width and decoded back.
 */
#include "model/address_record.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kelto::model {
namespace {

std::string Bytes(const AddressRecord& record) {
  // Built from pointer and size because a record can hold zero bytes: number 1 ends in 01 00.
  RecordBytes b = EncodeRecord(record);
  return {b.data(), b.size()};
}

TEST(AddressRecord, EncodesFieldsAtTheirOffsetsAndRecordNoLittleEndian) {
  AddressRecord record = MakeRecord("John", "Smith", "12 Elm Street", "Dayton OH 45402", 0x0102);
  std::string expected = std::string("John      ") + "Smith          " + "12 Elm Street            " +
                         "Dayton OH 45402               " + "\x02\x01";
  ASSERT_EQ(expected.size(), kRecordSize);
  EXPECT_EQ(Bytes(record), expected);
}

TEST(AddressRecord, CutsLongTextsAtTheFieldWidth) {
  AddressRecord record = MakeRecord("Bartholomew", "Featherstonehaugh", std::string(30, 'S'), std::string(40, 'C'), 1);
  EXPECT_EQ(record.FirstName, "Bartholome");
  EXPECT_EQ(record.LastName, "Featherstonehau");
  // The street starts at 10 + 15 = 25, and street and city together take 25 + 30 = 55 bytes.
  EXPECT_EQ(Bytes(record).substr(25, 55), std::string(25, 'S') + std::string(30, 'C'));
}

TEST(AddressRecord, DecodesWhatItEncodesIncludingNegativeNumbersAndMarks) {
  for (std::int16_t no : {std::int16_t{1}, std::int16_t{255}, std::int16_t{256}, std::int16_t{32767}, std::int16_t{-1},
                          std::int16_t{-32768}}) {
    AddressRecord record = MakeRecord("Ann", std::string(1, DeletedMark) + "dams", "x", "y", no);
    AddressRecord back = DecodeRecord(EncodeRecord(record));
    EXPECT_EQ(back, record) << "RecordNo " << no;
    EXPECT_TRUE(IsDeleted(back));
  }
  // The number sits at offset 80; -2 is 0xFFFE, stored low byte first.
  EXPECT_EQ(Bytes(MakeRecord("", "", "", "", -2)).substr(80), "\xFE\xFF");
}

}  // namespace
}  // namespace kelto::model
