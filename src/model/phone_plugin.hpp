#pragma once
// Phone numbers are read by libphonenumber in a plugin, kelto-phone.so,
// loaded the first time a phone number is compared: the library and what
// it brings (protobuf, ICU's regular expressions) would add megabytes to
// every run of keltoadr, which only duplicates and merge need. The boundary
// is one C function so that nothing but plain data crosses it.

#include <cstddef>

extern "C" {

// The number (UTF-8, as written) in its international form ("+4930123456"),
// read in region's numbering (an ISO 3166-1 alpha-2 code, "ZZ" for none)
// when it has no country code; written into out and ended with a NUL. The
// form's length, which is cut when it is outSize or more; -1 when the
// number cannot be read as a possible one.
using KeltoPhoneFunction = long (*)(const char* number, std::size_t size, const char* region, char* out,
                                    std::size_t outSize);

// The name the plugin exports its function under.
inline constexpr const char* kKeltoPhoneSymbol = "kelto_phone";
}
