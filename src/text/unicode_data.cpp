/*
 * Wraps utf8proc for single characters and for whole texts. The decompositions share one helper
 * and the whole-text mappings another, each differing only in its option flags, and both helpers
 * hand the input back when the library reports an error.
 */
#include "text/unicode_data.hpp"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace kelto::text {
namespace {

std::u32string Decomposition(char32_t ch, int options) {
  utf8proc_int32_t buffer[32];
  auto count = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(ch), buffer, 32,
                                       static_cast<utf8proc_option_t>(options), nullptr);
  // A negative count is an error, and one above 32 is the room the library would have needed, so
  // the buffer holds no complete result in either case.
  if (count <= 0 || count > 32) return std::u32string(1, ch);
  return std::u32string(buffer, buffer + count);
}

}  // namespace

std::size_t DecodeUtf8Sequence(std::string_view s, char32_t& cp) {
  utf8proc_int32_t value = 0;
  auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data()),
                                 static_cast<utf8proc_ssize_t>(s.size()), &value);
  // An empty s gives length 0, a malformed one a negative length; cp is left untouched for both.
  if (length <= 0 || value < 0) return 0;
  cp = static_cast<char32_t>(value);
  return static_cast<std::size_t>(length);
}

std::u32string CanonicalDecomposition(char32_t ch) { return Decomposition(ch, UTF8PROC_DECOMPOSE); }

std::u32string LooseDecomposition(char32_t ch) {
  return Decomposition(ch, UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT | UTF8PROC_LUMP);
}

char32_t UpperCaseLetter(char32_t ch) {
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(ch)));
}

bool IsCombiningMark(char32_t ch) {
  auto category = utf8proc_category(static_cast<utf8proc_int32_t>(ch));
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC || category == UTF8PROC_CATEGORY_ME;
}

bool IsLetter(char32_t ch) {
  auto category = utf8proc_category(static_cast<utf8proc_int32_t>(ch));
  // The range test relies on utf8proc numbering Lu, Ll, Lt, Lm and Lo in a row.
  return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

namespace {

// utf8 mapped by utf8proc with options; utf8 itself when it is not valid.
std::string MappedUtf8(std::string_view utf8, int options) {
  utf8proc_uint8_t* mapped = nullptr;
  auto length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()),
                   &mapped, static_cast<utf8proc_option_t>(options));
  // The library allocates the result with malloc, so free must release it; a null pointer after an
  // error is not passed to free.
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(mapped, &std::free);
  if (length < 0) return std::string(utf8);
  return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
}

}  // namespace

std::string ComposedUtf8(std::string_view utf8) { return MappedUtf8(utf8, UTF8PROC_COMPOSE | UTF8PROC_STABLE); }

std::string FoldedUtf8(std::string_view utf8) {
  // STRIPMARK works only together with a composing or decomposing option: ü first splits into u
  // and its mark, then the mark goes.
  return MappedUtf8(utf8, UTF8PROC_CASEFOLD | UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK | UTF8PROC_STABLE);
}

}  // namespace kelto::text
