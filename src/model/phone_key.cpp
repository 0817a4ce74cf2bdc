/*
 * Turns a written phone number into a key for comparison, taking the international form from the
 * plugin's function and falling back to the bare digits.
 */
#include "model/phone_key.hpp"

#include <algorithm>
#include <array>

#include "model/phone_plugin.hpp"
#include "system/plugin.hpp"

namespace kelto::model {
namespace {

constexpr std::size_t kFewestDigits = 5;

KeltoPhoneFunction Plugin() {
  // Looked up on the first call only; the result is kept for the life of the process.
  static const auto phone = sys::PluginFunction<KeltoPhoneFunction>("kelto-phone.so", kKeltoPhoneSymbol);
  return phone;
}

std::string DigitsOf(std::string_view written) {
  std::string digits;
  std::copy_if(written.begin(), written.end(), std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
  return digits;
}

}  // namespace

std::string PhoneKey(std::string_view written, std::string_view homeCountry) {
  const std::string digits = DigitsOf(written);
  if (digits.size() < kFewestDigits) return {};
  // "ZZ" is libphonenumber's unknown region: then only a number with its
  // country code reads.
  const std::string region = homeCountry.empty() ? std::string("ZZ") : std::string(homeCountry);
  if (KeltoPhoneFunction phone = Plugin()) {
    std::array<char, 32> international{};  // E.164 has at most 15 digits
    const long length =
        phone(written.data(), written.size(), region.c_str(), international.data(), international.size());
    // A length of 32 or more means the form was cut, and -1 that it was not read; both fall
    // through to the digits.
    if (length > 0 && static_cast<std::size_t>(length) < international.size())
      return std::string(international.data(), static_cast<std::size_t>(length));
  }
  // "030/123 45" becomes "?03012345", which cannot equal a key that starts with "+".
  return "?" + digits;
}

}  // namespace kelto::model
