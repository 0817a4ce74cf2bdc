// The plugin kelto-latin.so: libicu's transliterator to Latin letters
// (latin_plugin.hpp says why it is a plugin).

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "text/latin_plugin.hpp"

namespace {

// Built once: a transliterator takes milliseconds to build from its rules.
// One instance is not safe to use from two threads at once, hence the lock.
icu::Transliterator* ToLatin() {
  static std::unique_ptr<icu::Transliterator> transliterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance(icu::UnicodeString("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return transliterator.get();
}

std::mutex lock;

}  // namespace

extern "C" __attribute__((visibility("default"))) long kelto_latin(const char* utf8, std::size_t size, char* out,
                                                                   std::size_t outSize) {
  std::lock_guard<std::mutex> held(lock);
  icu::Transliterator* transliterator = ToLatin();
  if (!transliterator || size > static_cast<std::size_t>(INT32_MAX)) return -1;
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8, static_cast<int32_t>(size)));
  transliterator->transliterate(text);
  std::string latin;
  text.toUTF8String(latin);
  if (outSize > 0) {
    std::size_t kept = latin.size() < outSize ? latin.size() : outSize - 1;
    std::memcpy(out, latin.data(), kept);
    out[kept] = '\0';
  }
  return static_cast<long>(latin.size());
}

// The symbol's type is the one the programs call it by.
static_assert(std::is_same_v<decltype(&kelto_latin), KeltoLatinFunction>);
