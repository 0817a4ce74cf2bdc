#include "model/three_way_merge.hpp"

#include <algorithm>

namespace kelto::model {
namespace {

bool IsLost(const std::string& line) {
  const std::string prefix = kLostProperty;
  return line.starts_with(prefix + ";") || line.starts_with(prefix + ":");
}

std::string NameText(const ContactName& name) {
  if (!name.Formatted.empty()) return name.Formatted;
  std::string text;
  for (const std::string* part : {&name.Prefix, &name.Given, &name.Additional, &name.Family, &name.Suffix})
    if (!part->empty()) text += (text.empty() ? "" : " ") + *part;
  return text;
}

std::string TextOf(const std::string& value) { return value; }
std::string TextOf(const ContactName& name) { return NameText(name); }
std::string TextOf(const TypedValue& value) { return value.Value; }
std::string TextOf(const PostalAddress& address) {
  std::string text;
  for (const std::string& line : address.StreetLines) text += (text.empty() ? "" : ", ") + line;
  for (const std::string* part : {&address.PostalCode, &address.Locality, &address.Region, &address.Country})
    if (!part->empty()) text += (text.empty() ? "" : ", ") + *part;
  return text;
}

// Line breaks kept out of the lost value's one line.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

class Merger {
 public:
  Merger(const Contact& base, const Contact& local, const Contact& remote, MergeWinner prefer)
      : base_(base), local_(local), remote_(remote), prefer_(prefer) {}

  template <typename T>
  void One(const char* part, T Contact::*field) {
    const T& b = base_.*field;
    const T& l = local_.*field;
    const T& r = remote_.*field;
    T& into = merged_.Person.*field;
    if (l == r || l == b) {
      into = r;
    } else if (r == b) {
      into = l;
    } else {
      const bool local = prefer_ == MergeWinner::Local;
      into = local ? l : r;
      const std::string lost = OneLine(TextOf(local ? r : l));
      merged_.Conflicts.push_back({part, OneLine(TextOf(into)), lost});
    }
  }

  // An item both sides replaced, each with a value of its own, is a
  // conflict like a one-valued part's: keeping both would give the person
  // two phones where each side meant one.
  template <typename T>
  void List(const char* part, std::vector<T> Contact::*field) {
    const std::vector<T>& b = base_.*field;
    const std::vector<T>& l = local_.*field;
    const std::vector<T>& r = remote_.*field;
    const std::vector<T> losers = ReplacedOnBothSides(part, b, l, r);
    std::vector<T> into;
    for (const T& item : r)
      if ((Has(l, item) || !Has(b, item)) && !Has(losers, item)) into.push_back(item);  // removed locally: gone
    for (const T& item : l)
      if (!Has(b, item) && !Has(into, item) && !Has(losers, item)) into.push_back(item);  // added locally
    merged_.Person.*field = std::move(into);
  }

  MergedContact Done() {
    for (const MergeConflict& conflict : merged_.Conflicts)
      merged_.Person.OtherProperties.push_back(std::string(kLostProperty) + ";PART=" + conflict.Part + ":" +
                                               conflict.Lost);
    return std::move(merged_);
  }

 private:
  // The items that lost such a conflict, the conflicts noted. A base item
  // removed on both sides is paired with what stands at its place on each
  // side, so an item edited in place is seen as replaced; where the places
  // do not line up, both sides' additions are kept, and nothing is lost.
  template <typename T>
  std::vector<T> ReplacedOnBothSides(const char* part, const std::vector<T>& b, const std::vector<T>& l,
                                     const std::vector<T>& r) {
    std::vector<T> losers;
    for (std::size_t at = 0; at < b.size() && at < l.size() && at < r.size(); ++at) {
      if (Has(l, b[at]) || Has(r, b[at]) || Has(b, l[at]) || Has(b, r[at]) || l[at] == r[at]) continue;
      const bool local = prefer_ == MergeWinner::Local;
      const T& kept = local ? l[at] : r[at];
      const T& lost = local ? r[at] : l[at];
      losers.push_back(lost);
      merged_.Conflicts.push_back({PartName(part, kept), OneLine(TextOf(kept)), OneLine(TextOf(lost))});
    }
    return losers;
  }

  // A kept property's own name ("X-SKYPE" of "X-SKYPE;TYPE=work:ann"),
  // the part's for the others.
  template <typename T>
  static std::string PartName(const char* part, const T&) {
    return part;
  }
  static std::string PartName(const char* part, const std::string& line) {
    const std::size_t end = line.find_first_of(";:");
    return *part ? std::string(part) : line.substr(0, end);
  }

  template <typename T>
  static bool Has(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }

  const Contact& base_;
  const Contact& local_;
  const Contact& remote_;
  MergeWinner prefer_;
  MergedContact merged_;
};

}  // namespace

MergedContact MergeThreeWays(const Contact& base, const Contact& local, const Contact& remote, MergeWinner prefer) {
  const Contact b = WithoutLostValues(base);
  const Contact l = WithoutLostValues(local);
  const Contact r = WithoutLostValues(remote);
  Merger merger(b, l, r, prefer);
  merger.One("UID", &Contact::Uid);
  merger.One("N", &Contact::Name);
  merger.One("NICKNAME", &Contact::Nickname);
  merger.One("ORG", &Contact::Organization);
  merger.One("TITLE", &Contact::Title);
  merger.One("BDAY", &Contact::Birthday);
  merger.One("NOTE", &Contact::Note);
  merger.List("ADR", &Contact::Addresses);
  merger.List("TEL", &Contact::Phones);
  merger.List("EMAIL", &Contact::Emails);
  merger.List("URL", &Contact::Urls);
  merger.List("", &Contact::OtherProperties);
  MergedContact merged = merger.Done();
  // The values lost before stay with the contact until the user drops them.
  for (const std::string& line : LostValues(local)) merged.Person.OtherProperties.push_back(line);
  return merged;
}

Contact WithoutLostValues(Contact person) {
  std::erase_if(person.OtherProperties, IsLost);
  return person;
}

std::vector<std::string> LostValues(const Contact& person) {
  std::vector<std::string> lost;
  std::copy_if(person.OtherProperties.begin(), person.OtherProperties.end(), std::back_inserter(lost), IsLost);
  return lost;
}

}  // namespace kelto::model
