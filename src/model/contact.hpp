#pragma once
// A person as other address books have them: everything a contact file or a
// server says of one person, in UTF-8, beside the four short code page 437
// fields of the record the screens read. What this program does not
// interpret is kept as the property lines it came as, so a contact goes out
// again with nothing lost.

#include <string>
#include <vector>

namespace kelto::model {

// The parts of a name as written; any of them may be empty.
struct ContactName {
  std::string Prefix;      // "Dr."
  std::string Given;       // "Mary"
  std::string Additional;  // middle names
  std::string Family;      // "St John"
  std::string Suffix;      // "Jr."
  std::string Formatted;   // the whole name as the source wrote it

  bool operator==(const ContactName&) const = default;
};

// One postal address. Kinds are lower-case words ("home", "work", "postal").
struct PostalAddress {
  std::vector<std::string> StreetLines;  // first line first
  std::string Locality;                  // town or city
  std::string Region;                    // state, province, county
  std::string PostalCode;
  std::string Country;      // as written ("Canada", "DE")
  std::string CountryCode;  // ISO 3166-1 alpha-2 when known, upper case
  std::vector<std::string> Kinds;

  bool operator==(const PostalAddress&) const = default;
};

// A phone number, e-mail address or URL with its kinds ("cell", "work").
struct TypedValue {
  std::string Value;
  std::vector<std::string> Kinds;

  bool operator==(const TypedValue&) const = default;
};

struct Contact {
  std::string Uid;
  ContactName Name;
  std::string Nickname;
  std::string Organization;
  std::string Title;
  std::vector<PostalAddress> Addresses;  // the first is the one projected
  std::vector<TypedValue> Phones;
  std::vector<TypedValue> Emails;
  std::vector<TypedValue> Urls;
  std::string Birthday;  // as written, ISO 8601 where the source was
  std::string Note;
  // Properties not interpreted, each one whole unfolded vCard content line
  // ("X-ABC;TYPE=x:value"), in the order they came.
  std::vector<std::string> OtherProperties;

  bool operator==(const Contact&) const = default;
};

}  // namespace kelto::model
