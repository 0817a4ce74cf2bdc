#include "model/duplicate_rules.hpp"

#include <algorithm>
#include <array>
#include <thread>
#include <numeric>
#include <tuple>
#include <unordered_map>

#include "model/name_fold.hpp"
#include "model/phone_key.hpp"

namespace kelto::model {
namespace {

struct RuleWords {
  DuplicateRule rule;
  std::string_view name;
  std::string_view text;
};
constexpr RuleWords kRules[] = {
    {DuplicateRule::Email, "email", "same e-mail address"},
    {DuplicateRule::Phone, "phone", "same phone number"},
    {DuplicateRule::NamePostalCode, "name-postal-code", "same name and postal code"},
    {DuplicateRule::NameStreet, "name-street", "same name and street"},
    {DuplicateRule::SimilarNamePostalCode, "similar-name-postal-code", "similar name and same postal code"},
    {DuplicateRule::SimilarNameStreet, "similar-name-street", "similar name and same street"},
    {DuplicateRule::SimilarNamePhone, "similar-name-phone", "similar name and same phone number"},
};

const RuleWords& WordsOf(DuplicateRule rule) {
  return *std::find_if(std::begin(kRules), std::end(kRules), [rule](const RuleWords& w) { return w.rule == rule; });
}

// Sets of contacts joined as keys are found shared.
class Joined {
 public:
  explicit Joined(std::size_t count) : parent_(count) { std::iota(parent_.begin(), parent_.end(), 0); }

  std::size_t Root(std::size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void Join(std::size_t a, std::size_t b, DuplicateReason reason) {
    const std::size_t ra = Root(a);
    const std::size_t rb = Root(b);
    if (ra != rb) parent_[std::max(ra, rb)] = std::min(ra, rb);
    reasons_.push_back({a, std::move(reason)});
  }
  std::vector<DuplicateGroup> Groups();

 private:
  std::vector<std::size_t> parent_;
  std::vector<std::pair<std::size_t, DuplicateReason>> reasons_;  // a member of the group, why
};

std::vector<DuplicateGroup> Joined::Groups() {
  // Most contacts are alone: only the roots of two or more get a group.
  std::vector<std::size_t> size(parent_.size(), 0);
  for (std::size_t i = 0; i < parent_.size(); ++i) ++size[Root(i)];
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> groupOf(parent_.size(), kNone);
  std::vector<DuplicateGroup> groups;
  for (std::size_t i = 0; i < parent_.size(); ++i) {
    const std::size_t root = Root(i);
    if (size[root] < 2) continue;
    if (groupOf[root] == kNone) {
      groupOf[root] = groups.size();
      groups.emplace_back();
    }
    groups[groupOf[root]].Members.push_back(i);
  }
  for (auto& [member, reason] : reasons_) {
    std::vector<DuplicateReason>& reasons = groups[groupOf[Root(member)]].Reasons;
    if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) reasons.push_back(std::move(reason));
  }
  // By rule, then value: the same groups tell the same reasons in the same order.
  for (DuplicateGroup& group : groups)
    std::sort(group.Reasons.begin(), group.Reasons.end(), [](const DuplicateReason& a, const DuplicateReason& b) {
      return std::tie(a.Rule, a.Value) < std::tie(b.Rule, b.Value);
    });
  return groups;
}

// What a contact is filed under: each value once, folded, with the value
// as written (in the contacts, which outlive the filing) to tell the user.
struct Place {
  std::string key;
  std::string_view shown;
};
struct Keys {
  std::vector<Place> emails, phones, postalCodes, streets;
  std::string name;         // folded given, family and suffix; "" without a name
  std::string looseFamily;  // LooseName of the family name, with the suffix
  std::string looseGiven;   // LooseName of the first given name
  // The name, or the loose family name, with each postal code, street or
  // phone: the keys of the rules that need both.
  std::vector<std::pair<DuplicateRule, Place>> withName;
};

void AddPlace(std::vector<Place>& places, std::string key, std::string_view shown) {
  if (key.empty()) return;
  if (std::any_of(places.begin(), places.end(), [&](const Place& p) { return p.key == key; })) return;
  places.push_back({std::move(key), shown});
}

std::string FirstWord(std::string_view given) {
  const std::size_t end = given.find_first_of(" .-");
  return std::string(given.substr(0, end));
}

void AddNameKeys(Keys& keys) {
  const auto add = [&](DuplicateRule rule, const std::string& name, const std::vector<Place>& places) {
    if (name.empty()) return;
    for (const Place& p : places) keys.withName.push_back({rule, {name + '\n' + p.key, p.shown}});
  };
  add(DuplicateRule::NamePostalCode, keys.name, keys.postalCodes);
  add(DuplicateRule::NameStreet, keys.name, keys.streets);
  add(DuplicateRule::SimilarNamePostalCode, keys.looseFamily, keys.postalCodes);
  add(DuplicateRule::SimilarNameStreet, keys.looseFamily, keys.streets);
  add(DuplicateRule::SimilarNamePhone, keys.looseFamily, keys.phones);
}

// All but the phones, which PhoneKeys reads.
Keys KeysOf(const Contact& person) {
  Keys keys;
  for (const TypedValue& email : person.Emails) AddPlace(keys.emails, CaseFolded(email.Value), email.Value);
  for (const PostalAddress& address : person.Addresses) {
    AddPlace(keys.postalCodes, FoldedText(address.PostalCode), address.PostalCode);
    if (!address.StreetLines.empty())
      AddPlace(keys.streets, FoldedText(address.StreetLines.front()), address.StreetLines.front());
  }
  const ContactName& name = person.Name;
  const std::string_view family = name.Given.empty() && name.Family.empty() ? name.Formatted : name.Family;
  const std::string suffix = FoldedText(name.Suffix);
  std::string folded = FoldedText(name.Given);
  folded += '|';
  folded += FoldedText(family);
  if (folded.size() > 1) keys.name = folded.append(1, '|').append(suffix);
  keys.looseFamily = LooseName(family);
  if (!keys.looseFamily.empty()) keys.looseFamily.append(1, '|').append(suffix);
  keys.looseGiven = LooseName(FirstWord(name.Given));
  return keys;
}

// Reading a number with libphonenumber costs several microseconds, most of
// the rules' time at full size; it is thread-safe, so a large database has
// its numbers read on several cores.
void PhoneKeys(std::span<const Contact> people, std::vector<Keys>& keys, std::string_view homeCountry) {
  const auto read = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
      for (const TypedValue& phone : people[i].Phones)
        AddPlace(keys[i].phones, PhoneKey(phone.Value, homeCountry), phone.Value);
  };
  constexpr std::size_t kPerThread = 2048;
  const std::size_t threads =
      std::clamp<std::size_t>(people.size() / kPerThread, 1, std::max(1u, std::thread::hardware_concurrency()));
  if (threads == 1) return read(0, people.size());
  const std::size_t share = (people.size() + threads - 1) / threads;
  std::vector<std::jthread> workers;
  for (std::size_t from = 0; from < people.size(); from += share)
    workers.emplace_back(read, from, std::min(from + share, people.size()));
}

// Whether two loose given names may be one person's: the same, one the
// other's initial, or short forms of one name.
bool GivenNamesAgree(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.empty() || b.empty()) return false;
  if ((a.size() == 1 && b.front() == a.front()) || (b.size() == 1 && a.front() == b.front())) return true;
  const std::vector<std::string> formsA = GivenNameForms(a);
  const std::vector<std::string> formsB = GivenNameForms(b);
  return std::any_of(formsA.begin(), formsA.end(),
                     [&](const std::string& f) { return std::find(formsB.begin(), formsB.end(), f) != formsB.end(); });
}

constexpr std::size_t kRuleCount = std::size(kRules);

bool IsSimilarName(DuplicateRule rule) {
  return rule == DuplicateRule::SimilarNamePostalCode || rule == DuplicateRule::SimilarNameStreet ||
         rule == DuplicateRule::SimilarNamePhone;
}

// Contacts filed by key, a table per rule. An exact rule joins the first
// holder of a key with each later one; a similar name's table is a bucket
// of everyone of one loose family name at one place, compared with each
// other by their given names (those of one folded name are left to the
// exact rules).
class Filing {
 public:
  Filing(const std::vector<Keys>& keys, Joined& joined) : keys_(keys), joined_(joined) {
    for (auto& table : tables_) table.reserve(keys.size());
  }
  void File(DuplicateRule rule, const Place& place, std::size_t who) {
    auto [found, added] = tables_[static_cast<std::size_t>(rule)].try_emplace(place.key, Holders{place.shown, who, {}});
    Holders& holders = found->second;
    if (added || holders.first == who) return;
    if (IsSimilarName(rule)) return holders.later.push_back(who);
    joined_.Join(holders.first, who, {rule, std::string(holders.shown)});
  }
  void JoinSimilarNames();

 private:
  struct Holders {
    std::string_view shown;
    std::size_t first;
    std::vector<std::size_t> later;  // for a similar name: the others at the place, allocated only for them
  };
  const std::vector<Keys>& keys_;
  Joined& joined_;
  std::array<std::unordered_map<std::string_view, Holders>, kRuleCount> tables_;
};

void Filing::JoinSimilarNames() {
  for (std::size_t rule = 0; rule < kRuleCount; ++rule) {
    if (!IsSimilarName(static_cast<DuplicateRule>(rule))) continue;
    for (const auto& [key, holders] : tables_[rule]) {
      if (holders.later.empty()) continue;
      std::vector<std::size_t> who{holders.first};
      who.insert(who.end(), holders.later.begin(), holders.later.end());
      for (std::size_t i = 0; i < who.size(); ++i)
        for (std::size_t j = i + 1; j < who.size(); ++j) {
          const Keys& a = keys_[who[i]];
          const Keys& b = keys_[who[j]];
          if (a.name != b.name && GivenNamesAgree(a.looseGiven, b.looseGiven))
            joined_.Join(who[i], who[j], {static_cast<DuplicateRule>(rule), std::string(holders.shown)});
        }
    }
  }
}

}  // namespace

std::string_view RuleName(DuplicateRule rule) { return WordsOf(rule).name; }
std::string_view RuleText(DuplicateRule rule) { return WordsOf(rule).text; }

std::vector<DuplicateGroup> FindDuplicates(std::span<const Contact> people, std::string_view homeCountry) {
  std::vector<Keys> keys;
  keys.reserve(people.size());
  for (const Contact& person : people) keys.push_back(KeysOf(person));
  PhoneKeys(people, keys, homeCountry);
  for (Keys& k : keys) AddNameKeys(k);
  Joined joined(people.size());
  Filing filing(keys, joined);
  for (std::size_t who = 0; who < keys.size(); ++who) {
    const Keys& k = keys[who];
    for (const Place& p : k.emails) filing.File(DuplicateRule::Email, p, who);
    for (const Place& p : k.phones) filing.File(DuplicateRule::Phone, p, who);
    for (const auto& [rule, p] : k.withName) filing.File(rule, p, who);
  }
  filing.JoinSimilarNames();
  return joined.Groups();
}

}  // namespace kelto::model
