/*
 * Checks that PhoneKey turns different spellings of one number into the same key, given a home
 * country, and what it yields when it cannot; it runs only where kelto-phone.so lies beside the
 * running program.
 */
#include "model/phone_key.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "system/program_directory.hpp"

namespace kelto::model {
namespace {

bool PluginThere() { return std::filesystem::exists(sys::RunningProgramDirectory() + "/kelto-phone.so"); }

TEST(PhoneKeyTest, OneKeyForEveryWayOfWritingANumber) {
  if (!PluginThere()) GTEST_SKIP() << "built without libphonenumber: no kelto-phone.so";
  // In DE, "030 1234567" loses its leading 0 and gains +49; without a home it keeps every digit
  // behind "?", so it cannot equal a "+" key.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"030 1234567", "DE", "+49301234567"},
      {"+49 (30) 123-45-67", "", "+49301234567"},
      {"0049 30 1234567", "DE", "+49301234567"},
      {"(202) 555-0143", "US", "+12025550143"},
      {"0044 20 7946 0958", "DE", "+442079460958"},
      {"030 1234567", "", "?0301234567"},  // no home country: the digits alone
      {"112", "DE", ""},                   // too short to say anything of a person
      {"", "DE", ""},
  };
  for (const auto& [written, home, key] : cases) EXPECT_EQ(PhoneKey(written, home), key) << written << " in " << home;
}

}  // namespace
}  // namespace kelto::model
