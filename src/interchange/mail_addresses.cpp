#include "interchange/mail_addresses.hpp"

#include <algorithm>

#include "interchange/mail_plugin.hpp"
#include "system/failure.hpp"
#include "system/plugin.hpp"

namespace kelto::interchange {
namespace {

KeltoMailFunction Plugin() {
  static const auto mail = sys::PluginFunction<KeltoMailFunction>("kelto-mail.so", kKeltoMailSymbol);
  return mail;
}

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

// The header alone, up to its blank line: a large body is not parsed.
std::string_view HeaderOf(std::string_view message) {
  for (std::string_view end : {"\r\n\r\n", "\n\n"})
    if (std::size_t at = message.find(end); at != std::string_view::npos) return message.substr(0, at + end.size());
  return message;
}

// The plugin's list: name and address, each ended by a NUL, by turns.
std::string PluginList(std::string_view header, bool all) {
  const KeltoMailFunction mail = Plugin();
  if (!mail)
    throw sys::Failure("Mail messages cannot be read: kelto-mail.so (GMime) is not installed", "MailAddresses");
  std::string list(header.size() + 256, '\0');
  long length = mail(header.data(), header.size(), all, list.data(), list.size());
  if (length > static_cast<long>(list.size())) {
    list.assign(static_cast<std::size_t>(length), '\0');
    length = mail(header.data(), header.size(), all, list.data(), list.size());
  }
  list.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
  return list;
}

}  // namespace

std::vector<MailAddress> MailAddresses(std::string_view message, MailFields fields) {
  const std::string list = PluginList(HeaderOf(message), fields == MailFields::FromToCc);
  std::vector<MailAddress> found;
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t nameEnd = list.find('\0', at);
    const std::size_t addressEnd = list.find('\0', nameEnd + 1);
    if (addressEnd == std::string::npos) break;
    MailAddress mailbox{Unfolded(std::string_view(list).substr(at, nameEnd - at)),
                        list.substr(nameEnd + 1, addressEnd - nameEnd - 1)};
    at = addressEnd + 1;
    const std::string key = Lower(mailbox.Address);
    if (mailbox.Address.empty() ||
        std::any_of(found.begin(), found.end(), [&](const MailAddress& m) { return Lower(m.Address) == key; }))
      continue;
    found.push_back(std::move(mailbox));
  }
  return found;
}

}  // namespace kelto::interchange
