#pragma once
// The people a mail message names in its header: the mailboxes of From:
// (and To: and Cc:), groups opened to their members, each display name
// with its encoded words decoded (RFC 2047, any charset iconv knows) to
// UTF-8. The header is read by GMime; the body is never looked at.

#include <string>
#include <string_view>
#include <vector>

namespace kelto::interchange {

struct MailAddress {
  std::string Name;     // the display name, UTF-8; empty for a bare address
  std::string Address;  // local-part@domain as written

  bool operator==(const MailAddress&) const = default;
};

enum class MailFields { From, FromToCc };

// The mailboxes of message's header fields, in the order they stand, From:
// first; an address that comes again (case aside) is left out.
std::vector<MailAddress> MailAddresses(std::string_view message, MailFields fields);

}  // namespace kelto::interchange
