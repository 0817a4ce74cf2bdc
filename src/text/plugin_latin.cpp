/*
 * Passes a run of letters to the plugin as UTF-8 and capitalises the words of the Latin text it
 * returns.
 */
#include "text/plugin_latin.hpp"

#include <cctype>

#include "system/plugin.hpp"
#include "text/latin_plugin.hpp"
#include "text/utf8.hpp"

namespace kelto::text {
namespace {

KeltoLatinFunction Plugin() {
  // Looked up once; a null result is kept too, so later calls return nullopt without another try.
  static const auto latin = sys::PluginFunction<KeltoLatinFunction>("kelto-latin.so", kKeltoLatinSymbol);
  return latin;
}

// Scripts without case come out in small letters; a name's words start
// with a capital.
void CapitaliseWords(std::string& latin) {
  bool wordStart = true;
  for (char& c : latin) {
    auto byte = static_cast<unsigned char>(c);
    if (wordStart && std::islower(byte)) c = static_cast<char>(std::toupper(byte));
    wordStart = byte == ' ' || byte == '-';
  }
}

}  // namespace

std::optional<std::string> PluginLatin(std::u32string_view run) {
  KeltoLatinFunction latin = Plugin();
  if (!latin) return std::nullopt;
  std::string utf8;
  for (char32_t ch : run) AppendUtf8(utf8, ch);
  std::string out(utf8.size() * 4 + 16, '\0');
  long length = latin(utf8.data(), utf8.size(), out.data(), out.size());
  // A length equal to the buffer size also means a cut, since the NUL needs a byte. The second
  // call has room for the reported length plus that NUL.
  if (length >= 0 && static_cast<std::size_t>(length) >= out.size()) {
    out.assign(static_cast<std::size_t>(length) + 1, '\0');
    length = latin(utf8.data(), utf8.size(), out.data(), out.size());
  }
  if (length < 0) return std::nullopt;
  // Drops the NUL and the unused space, leaving only the text.
  out.resize(static_cast<std::size_t>(length));
  CapitaliseWords(out);
  return out;
}

}  // namespace kelto::text
