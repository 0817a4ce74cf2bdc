#include "interchange/mail_addresses.hpp"

#include <gmime/gmime.h>

#include <algorithm>
#include <memory>

namespace kelto::interchange {
namespace {

// GMime's objects let go when their owner ends.
struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref>;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; });
  return lower;
}

// A name as one line: a folded header keeps its line breaks in it, and
// each run of blanks and breaks is one blank (RFC 5322 unfolding).
std::string Unfolded(std::string_view name) {
  std::string line;
  bool blank = false;
  for (char ch : name) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      blank = !line.empty();
      continue;
    }
    if (blank) line += ' ';
    blank = false;
    line += ch;
  }
  return line;
}

void AddMailbox(InternetAddress* address, std::vector<MailAddress>& found) {
  const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
  if (!addr || !*addr) return;
  const char* name = internet_address_get_name(address);
  MailAddress mailbox{Unfolded(name ? name : ""), addr};
  const std::string key = Lower(mailbox.Address);
  if (std::none_of(found.begin(), found.end(), [&](const MailAddress& m) { return Lower(m.Address) == key; }))
    found.push_back(std::move(mailbox));
}

void AddList(InternetAddressList* list, std::vector<MailAddress>& found) {
  if (!list) return;
  for (int i = 0; i < internet_address_list_length(list); ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_GROUP(address))
      AddList(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), found);
    else if (INTERNET_ADDRESS_IS_MAILBOX(address))
      AddMailbox(address, found);
  }
}

// The header alone, up to its blank line: a large body is not parsed.
std::string_view HeaderOf(std::string_view message) {
  for (std::string_view end : {"\r\n\r\n", "\n\n"})
    if (std::size_t at = message.find(end); at != std::string_view::npos) return message.substr(0, at + end.size());
  return message;
}

}  // namespace

std::vector<MailAddress> MailAddresses(std::string_view message, MailFields fields) {
  static const bool started = (g_mime_init(), true);
  (void)started;
  const std::string_view header = HeaderOf(message);  // copied by the stream
  Owned<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(header.data(), header.size()));
  Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  Owned<GMimeMessage> parsed(g_mime_parser_construct_message(parser.get(), nullptr));
  std::vector<MailAddress> found;
  if (!parsed) return found;
  AddList(g_mime_message_get_from(parsed.get()), found);
  if (fields == MailFields::FromToCc) {
    AddList(g_mime_message_get_to(parsed.get()), found);
    AddList(g_mime_message_get_cc(parsed.get()), found);
  }
  return found;
}

}  // namespace kelto::interchange
