#pragma once
// A phone number as the duplicate rules compare it: the same number written
// "+49 30 1234567", "030/123 45 67" or "(030) 1234567" gives one key. The
// number is read with libphonenumber in the home country's numbering when it
// has no country code, and keyed in its international form (E.164).

#include <string>
#include <string_view>

namespace kelto::model {

// "+49301234567" for a number libphonenumber reads; without a home country
// (or for what it cannot read) the digits alone behind a "?", so two
// numbers written alike in the same unknown numbering still agree. "" for
// a value with fewer than five digits, which says nothing of a person.
std::string PhoneKey(std::string_view written, std::string_view homeCountry);

}  // namespace kelto::model
