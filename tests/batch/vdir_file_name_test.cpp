// The file names of a vdir's cards: the UID where it makes a plain name,
// else a name of the UID's hash, the same at every export.

#include "keltoadr/batch/vdir_file_name.hpp"
#include "support/quiet_regex.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kelto::keltoadr::batch {
namespace {

// Spaces, dots inside the name, @ and letters beyond ASCII are all allowed. 200 bytes is the
// longest UID used as it is; the next test has 201.
TEST(VdirFileName, APlainUidIsTheName) {
  const std::string plain[] = {"1f727800-02f7-6522-cae4-5887aa72c44e", "john@example.org", "a.b", "Ünïcode ok",
                               std::string(200, 'x')};
  for (const std::string& uid : plain) EXPECT_EQ(VdirFileName(uid), uid + ".vcf") << uid;
}

TEST(VdirFileName, AUidThatIsNoPlainNameIsNamedByItsHash) {
  // regex_match needs the whole name to fit: uid-, exactly 32 lower-case hex digits, then .vcf.
  const std::regex hashed("uid-[0-9a-f]{32}\\.vcf");
  std::set<std::string> names;
  // The length 5 is given for the string with a NUL inside, which would otherwise end at "nul".
  const std::string unsafe[] = {"a/b",         "../../etc/passwd",       ".hidden",
                                "line\nbreak", std::string("nul\0x", 5), "tab\there",
                                "del\x7f",     std::string(201, 'x'),    ""};
  for (const std::string& uid : unsafe) {
    const std::string name = VdirFileName(uid);
    EXPECT_TRUE(std::regex_match(name, hashed)) << name;
    EXPECT_EQ(VdirFileName(uid), name) << "not stable";
    names.insert(name);
  }
  // A set drops duplicates, so equal sizes mean that each UID got a name of its own.
  EXPECT_EQ(names.size(), std::size(unsafe)) << "two UIDs share a name";
}

// A leading dot rules a name out even when it ends in .vcf, and the ending must be the last thing
// in the name: a.vcf~ is no card.
TEST(VdirFileName, OnlyVisibleVcfFilesAreCards) {
  const struct {
    const char* name;
    bool card;
  } cases[] = {{"a.vcf", true},   {"uid-00.vcf", true}, {".a.vcf", false},  {".vcf", false},
               {"a.vcf~", false}, {"a.ics", false},     {".tmp1234", false}};
  for (const auto& c : cases) EXPECT_EQ(IsVdirCardName(c.name), c.card) << c.name;
}

}  // namespace
}  // namespace kelto::keltoadr::batch
