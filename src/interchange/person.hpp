#pragma once
// The person every reader gives and every writer takes: the four texts of
// an address record without the padding. A reader's result holds code page
// 437 text, each field within its width; a reader's raw material (what a
// file says, before the conversion) is the same shape in UTF-8.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kelto::interchange {

enum class Field { FirstName, LastName, Street, CityStateZip };

inline constexpr std::array<Field, 4> kFields = {Field::FirstName, Field::LastName, Field::Street, Field::CityStateZip};

// The record's field widths: 10, 15, 25 and 30.
std::size_t FieldWidth(Field field);

// How the report names a field: "first name", "last name", "street", "city".
std::string_view FieldLabel(Field field);

struct Person {
  std::string FirstName;
  std::string LastName;
  std::string Street;
  std::string CityStateZip;

  std::string& operator[](Field field);
  const std::string& operator[](Field field) const;
  bool operator==(const Person&) const = default;
};

}  // namespace kelto::interchange
