/*
 * Ties each Field to its width, its label and its member of Person; the tables are indexed by the
 * enum's value, so their order must follow Field's.
 */
#include "interchange/person.hpp"

namespace kelto::interchange {

std::size_t FieldWidth(Field field) {
  constexpr std::size_t kWidths[] = {10, 15, 25, 30};
  return kWidths[static_cast<int>(field)];
}

std::string_view FieldLabel(Field field) {
  constexpr std::string_view kLabels[] = {"first name", "last name", "street", "city"};
  return kLabels[static_cast<int>(field)];
}

std::string& Person::operator[](Field field) {
  switch (field) {
    case Field::FirstName: return FirstName;
    case Field::LastName: return LastName;
    case Field::Street: return Street;
    case Field::CityStateZip: break;
  }
  return CityStateZip;
}

// The cast only lets both versions share one switch; nothing is changed through it.
const std::string& Person::operator[](Field field) const { return const_cast<Person&>(*this)[field]; }

}  // namespace kelto::interchange
