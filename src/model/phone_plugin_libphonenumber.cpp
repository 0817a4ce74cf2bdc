// kelto-phone.so: model/phone_plugin.hpp's function over libphonenumber.

#include <phonenumbers/phonenumberutil.h>

#include <cstring>
#include <string>

#include "model/phone_plugin.hpp"

// C linkage keeps the exported name unmangled, so that it matches kKeltoPhoneSymbol.
extern "C" __attribute__((visibility("default"))) long kelto_phone(const char* number, std::size_t size,
                                                                   const char* region, char* out, std::size_t outSize) {
  using i18n::phonenumbers::PhoneNumber;
  using i18n::phonenumbers::PhoneNumberUtil;
  try {
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    // The text comes with a size and need not end in a NUL, hence the copy. A number that parses
    // but is not a possible one is refused too.
    if (util.Parse(std::string(number, size), region, &parsed) != PhoneNumberUtil::NO_PARSING_ERROR ||
        !util.IsPossibleNumber(parsed))
      return -1;
    std::string international;
    util.Format(parsed, PhoneNumberUtil::E164, &international);
    if (outSize > 0) {
      // One byte is left for the NUL: with outSize 8, a 12-character form keeps 7. The full 12 is
      // still returned, which tells the caller of the cut.
      const std::size_t kept = std::min(international.size(), outSize - 1);
      std::memcpy(out, international.data(), kept);
      out[kept] = '\0';
    }
    return static_cast<long>(international.size());
  } catch (...) {  // nothing may cross the C boundary
    return -1;
  }
}
