#include "text/windows1252.hpp"

#include "text/utf8.hpp"

namespace kelto::text {
namespace {

// Bytes 80-9F; every other byte is the code point of its own value.
constexpr char32_t kHighControls[32] = {
    U'€',      U'\u0081', U'‚', U'ƒ', U'„', U'…', U'†', U'‡', U'ˆ', U'‰', U'Š', U'‹', U'Œ', U'\u008D', U'Ž', U'\u008F',
    U'\u0090', U'‘',      U'’', U'“', U'”', U'•', U'–', U'—', U'˜', U'™', U'š', U'›', U'œ', U'\u009D', U'ž', U'Ÿ'};

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte});
  }
  return out;
}

}  // namespace kelto::text
