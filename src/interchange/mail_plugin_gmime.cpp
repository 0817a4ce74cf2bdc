// kelto-mail.so: the address fields of a mail message read by GMime
// (interchange/mail_plugin.hpp says why it is a plugin).

#include <gmime/gmime.h>

#include <cstring>
#include <memory>
#include <string>

#include "interchange/mail_plugin.hpp"

namespace {

// GMime's objects let go when their owner ends.
struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref>;

// A missing text still gets its NUL. Names and addresses are told apart by their turns alone, so a
// skipped entry would shift every pair after it.
void AddText(std::string& list, const char* text) {
  list += text ? text : "";
  list += '\0';
}

// A group is opened by calling this again on its members, so nested groups work too; the group's
// own name is not written.
void AddList(InternetAddressList* addresses, std::string& list) {
  if (!addresses) return;
  for (int i = 0; i < internet_address_list_length(addresses); ++i) {
    InternetAddress* address = internet_address_list_get_address(addresses, i);
    if (INTERNET_ADDRESS_IS_GROUP(address)) {
      AddList(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), list);
    } else if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
      AddText(list, internet_address_get_name(address));
      AddText(list, internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
    }
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) long kelto_mail_addresses(const char* header, std::size_t size,
                                                                            int all, char* out, std::size_t outSize) {
  // The initializer of a static local runs once, at the first call, so GMime is set up before its
  // first use and not again.
  static const bool started = (g_mime_init(), true);
  (void)started;
  // The stream copies the header.
  Owned<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(header, size));
  Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  Owned<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  // -1 keeps a header that could not be read apart from one without addresses, which gives 0.
  if (!message) return -1;
  std::string list;
  AddList(g_mime_message_get_from(message.get()), list);
  if (all) {
    AddList(g_mime_message_get_to(message.get()), list);
    AddList(g_mime_message_get_cc(message.get()), list);
  }
  // Copies what fits but returns the full length: with 300 bytes and room for 256, the caller sees
  // 300 and can call again with a larger buffer.
  std::memcpy(out, list.data(), std::min(list.size(), outSize));
  return static_cast<long>(list.size());
}
