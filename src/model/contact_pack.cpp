#include "model/contact_pack.hpp"

#include <stdexcept>
#include <vector>

namespace kelto::model {
namespace {

// Every part of a contact in one order, for the packer and the unpacker
// alike; C is Contact or const Contact. The names and addresses come
// first, so that they can be unpacked without the rest.
template <typename Io, typename C>
void NameAndAddressParts(Io& io, C& c) {
  io(c.Uid);
  io(c.Name.Prefix);
  io(c.Name.Given);
  io(c.Name.Additional);
  io(c.Name.Family);
  io(c.Name.Suffix);
  io(c.Name.Formatted);
  io(c.Nickname);
  io(c.Organization);
  io(c.Title);
  io(c.Addresses);
}

template <typename Io, typename C>
void Parts(Io& io, C& c) {
  NameAndAddressParts(io, c);
  io(c.Phones);
  io(c.Emails);
  io(c.Urls);
  io(c.Birthday);
  io(c.Note);
  io(c.OtherProperties);
}

template <typename Io, typename A>
void AddressParts(Io& io, A& a) {
  io(a.StreetLines);
  io(a.Locality);
  io(a.Region);
  io(a.PostalCode);
  io(a.Country);
  io(a.CountryCode);
  io(a.Kinds);
}

// The bytes a packer would write, counted: a contact is packed into a
// string reserved to its size instead of one grown and shrunk.
struct ByteCount {
  std::size_t bytes = 0;
  ByteCount& operator+=(char) {
    ++bytes;
    return *this;
  }
  ByteCount& operator+=(const std::string& s) {
    bytes += s.size();
    return *this;
  }
};

// Out: std::string, or ByteCount.
template <typename Out>
struct Packer {
  Out out;

  void Size(std::size_t n) {  // seven bits a byte, the last without the high bit
    for (; n >= 0x80; n >>= 7) out += static_cast<char>(0x80 | (n & 0x7F));
    out += static_cast<char>(n);
  }
  void operator()(const std::string& s) {
    Size(s.size());
    out += s;
  }
  void operator()(const PostalAddress& a) { AddressParts(*this, a); }
  void operator()(const TypedValue& v) {
    (*this)(v.Value);
    (*this)(v.Kinds);
  }
  template <typename T>
  void operator()(const std::vector<T>& items) {
    Size(items.size());
    for (const T& item : items) (*this)(item);
  }
};

struct Unpacker {
  std::string_view in;

  std::size_t Size() {
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
      if (in.empty() || shift > 56) throw std::invalid_argument("a packed contact is cut off");
      const auto byte = static_cast<unsigned char>(in.front());
      in.remove_prefix(1);
      n |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return n;
    }
  }
  std::string_view Text() {
    const std::size_t n = Size();
    if (n > in.size()) throw std::invalid_argument("a packed contact is cut off");
    const std::string_view text = in.substr(0, n);
    in.remove_prefix(n);
    return text;
  }
  void operator()(std::string& s) { s.assign(Text()); }
  void operator()(PostalAddress& a) { AddressParts(*this, a); }
  void operator()(TypedValue& v) {
    (*this)(v.Value);
    (*this)(v.Kinds);
  }
  template <typename T>
  void operator()(std::vector<T>& items) {
    items.resize(Size());
    for (T& item : items) (*this)(item);
  }
};

}  // namespace

std::string PackContact(const Contact& contact) {
  Packer<ByteCount> count;
  Parts(count, contact);
  Packer<std::string> packer;
  packer.out.reserve(count.out.bytes);
  Parts(packer, contact);
  return std::move(packer.out);
}

Contact UnpackContact(std::string_view packed) {
  Contact contact;
  Unpacker unpacker{packed};
  Parts(unpacker, contact);
  if (!unpacker.in.empty()) throw std::invalid_argument("a packed contact has bytes past its end");
  return contact;
}

Contact UnpackNameAndAddresses(std::string_view packed) {
  Contact contact;
  Unpacker unpacker{packed};
  NameAndAddressParts(unpacker, contact);
  return contact;
}

std::string_view PackedUid(std::string_view packed) { return Unpacker{packed}.Text(); }

namespace {

// The lists a search steps over: each item's texts and lists of texts.
void SkipTexts(Unpacker& in, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) in.Text();
}
void SkipTextList(Unpacker& in) { SkipTexts(in, in.Size()); }
// The addresses skipped, their number returned; first tells whether the
// first names a country or a country code.
std::size_t SkipAddresses(Unpacker& in, bool& first) {
  const std::size_t count = in.Size();
  for (std::size_t n = 0; n < count; ++n) {
    SkipTextList(in);  // street lines
    SkipTexts(in, 3);  // locality, region, postal code
    const bool country = !in.Text().empty();
    const bool code = !in.Text().empty();
    if (n == 0) first = country || code;
    SkipTextList(in);  // kinds
  }
  return count;
}
std::size_t SkipTypedValues(Unpacker& in) {
  const std::size_t count = in.Size();
  for (std::size_t n = count; n > 0; --n) {
    in.Text();
    SkipTextList(in);
  }
  return count;
}

}  // namespace

// In the order of Parts: the UID, the six name parts, nickname and
// organisation, the title, addresses, phones, then the e-mail addresses.
void ReadSearchParts(std::string_view packed, ContactSearchParts& parts) {
  Unpacker in{packed};
  in.Text();
  for (std::string_view& text : parts.Texts) text = in.Text();
  in.Text();
  bool country = false;
  SkipAddresses(in, country);
  SkipTypedValues(in);
  parts.Emails.resize(in.Size());
  for (std::string_view& email : parts.Emails) {
    email = in.Text();
    SkipTextList(in);
  }
}

// In the order of Parts, as ReadSearchParts reads it.
ContactOutline OutlineOf(std::string_view packed) {
  Unpacker in{packed};
  ContactOutline o;
  in.Text();  // the UID
  for (std::string_view* text :
       {&o.Prefix, &o.Given, &o.Additional, &o.Family, &o.Suffix, &o.Formatted, &o.Nickname, &o.Organization, &o.Title})
    *text = in.Text();
  o.Addresses = SkipAddresses(in, o.FirstAddressHasCountry);
  o.Phones = SkipTypedValues(in);
  o.Emails = SkipTypedValues(in);
  o.Urls = SkipTypedValues(in);
  o.Birthday = in.Text();
  o.Note = in.Text();
  o.OtherProperties = in.Size();
  SkipTexts(in, o.OtherProperties);
  if (!in.in.empty()) throw std::invalid_argument("a packed contact has bytes past its end");
  return o;
}

}  // namespace kelto::model
