#include "model/name_fold.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "text/from_cp437.hpp"
#include "text/to_cp437.hpp"

namespace kelto::model {
namespace {

// Short forms of given names and the full names they stand for, compiled
// by hand from the diminutives that English and German name dictionaries
// list under each name (the "diminutives" sections of the Wikipedia
// articles on these given names were the reference). A short form of two
// names lists both.
struct Nickname {
  const char* shortForm;
  std::vector<const char*> fullForms;
};
const std::vector<Nickname>& Nicknames() {
  static const std::vector<Nickname> table = {
      {"al", {"albert", "alan", "alfred"}},
      {"alex", {"alexander", "alexandra"}},
      {"andy", {"andrew", "andreas"}},
      {"ben", {"benjamin"}},
      {"bert", {"albert", "herbert", "robert"}},
      {"beth", {"elizabeth", "elisabeth"}},
      {"betty", {"elizabeth", "elisabeth"}},
      {"bill", {"william"}},
      {"billy", {"william"}},
      {"bob", {"robert"}},
      {"bobby", {"robert"}},
      {"cathy", {"catherine", "katharina"}},
      {"charlie", {"charles"}},
      {"chris", {"christopher", "christian", "christine", "christina"}},
      {"chuck", {"charles"}},
      {"dan", {"daniel"}},
      {"danny", {"daniel"}},
      {"dave", {"david"}},
      {"debbie", {"deborah"}},
      {"dick", {"richard"}},
      {"ed", {"edward"}},
      {"eddie", {"edward"}},
      {"fred", {"frederick", "alfred"}},
      {"fritz", {"friedrich"}},
      {"greg", {"gregory"}},
      {"hans", {"johannes", "johann"}},
      {"harry", {"henry", "harold"}},
      {"heinz", {"heinrich"}},
      {"jack", {"john"}},
      {"jake", {"jacob"}},
      {"jamie", {"james"}},
      {"jeff", {"jeffrey"}},
      {"jenny", {"jennifer"}},
      {"jerry", {"gerald", "jerome"}},
      {"jim", {"james"}},
      {"jimmy", {"james"}},
      {"joe", {"joseph"}},
      {"johnny", {"john"}},
      {"jon", {"jonathan", "john"}},
      {"kate", {"catherine", "katherine", "katharina"}},
      {"kathy", {"katherine", "catherine"}},
      {"katie", {"katherine", "catherine"}},
      {"larry", {"lawrence"}},
      {"liz", {"elizabeth", "elisabeth"}},
      {"maggie", {"margaret"}},
      {"matt", {"matthew"}},
      {"meg", {"margaret"}},
      {"mike", {"michael"}},
      {"molly", {"mary"}},
      {"nick", {"nicholas"}},
      {"pat", {"patrick", "patricia"}},
      {"peggy", {"margaret"}},
      {"pete", {"peter"}},
      {"polly", {"mary"}},
      {"rich", {"richard"}},
      {"rick", {"richard"}},
      {"rob", {"robert"}},
      {"sam", {"samuel", "samantha"}},
      {"sepp", {"josef", "joseph"}},
      {"steve", {"stephen", "steven"}},
      {"sue", {"susan"}},
      {"ted", {"edward", "theodore"}},
      {"tom", {"thomas"}},
      {"tommy", {"thomas"}},
      {"tony", {"anthony"}},
      {"will", {"william"}},
      {"willi", {"wilhelm"}},
  };
  return table;
}

// The table in the loose form of its names, so that it is looked up as
// names are compared.
using NicknameMap = std::unordered_map<std::string, std::vector<std::string>>;
const NicknameMap& LooseNicknames() {
  static const NicknameMap map = [] {
    NicknameMap loose;
    for (const Nickname& nickname : Nicknames()) {
      std::vector<std::string>& forms = loose[LooseName(nickname.shortForm)];
      for (const char* full : nickname.fullForms) forms.push_back(LooseName(full));
    }
    return loose;
  }();
  return map;
}

bool IsAsciiPunctuationOrBlank(unsigned char c) {
  return c < 0x80 && !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
}

// "ae", "oe" and "ue" as the umlauts they spell, which the fold has
// already made "a", "o" and "u".
std::string UmlautSpellingsMerged(const std::string& folded) {
  std::string merged;
  merged.reserve(folded.size());
  for (std::size_t i = 0; i < folded.size(); ++i) {
    merged += folded[i];
    const char c = folded[i];
    if ((c == 'a' || c == 'o' || c == 'u') && i + 1 < folded.size() && folded[i + 1] == 'e') ++i;
  }
  return merged;
}

// utf8 mapped by utf8proc with options; "" for malformed text.
std::string Mapped(std::string_view utf8, int options) {
  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()),
                   &mapped, static_cast<utf8proc_option_t>(options));
  if (length < 0) return {};
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
  return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string FoldedText(std::string_view utf8) {
  // Most names and streets are ASCII, where folding is lower case alone:
  // the duplicate rules fold every name and street of the database.
  if (IsAscii(utf8)) {
    std::string folded;
    folded.reserve(utf8.size());
    for (char c : utf8)
      if (!IsAsciiPunctuationOrBlank(static_cast<unsigned char>(c)))
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return folded;
  }
  std::string folded =
      Mapped(utf8, UTF8PROC_CASEFOLD | UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK | UTF8PROC_COMPAT | UTF8PROC_IGNORE);
  std::erase_if(folded, [](char c) { return IsAsciiPunctuationOrBlank(static_cast<unsigned char>(c)); });
  return folded;
}

std::string CaseFolded(std::string_view utf8) {
  std::string folded = Mapped(utf8, UTF8PROC_CASEFOLD | UTF8PROC_COMPOSE);
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const auto first = std::find_if_not(folded.begin(), folded.end(), blank);
  const auto last = std::find_if_not(folded.rbegin(), folded.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

std::string LooseName(std::string_view utf8) {
  if (IsAscii(utf8)) return UmlautSpellingsMerged(FoldedText(utf8));
  return UmlautSpellingsMerged(FoldedText(text::Cp437TextToUtf8(text::Utf8ToCp437(utf8).text)));
}

std::vector<std::string> GivenNameForms(const std::string& loose) {
  std::vector<std::string> forms{loose};
  const NicknameMap& nicknames = LooseNicknames();
  if (auto found = nicknames.find(loose); found != nicknames.end())
    forms.insert(forms.end(), found->second.begin(), found->second.end());
  return forms;
}

}  // namespace kelto::model
