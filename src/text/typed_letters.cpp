/*
 * A typed letter joins the word so far, the whole word is romanised again, and only the last
 * letter's share is handed out. A letter with no form of its own extends the plugin's run instead.
 */
#include "text/typed_letters.hpp"

#include <optional>
#include <vector>

#include "text/script_latin.hpp"
#include "text/to_cp437.hpp"
#include "text/unicode_data.hpp"
#include "text/utf8.hpp"

namespace kelto::text {

std::optional<std::string> TypedLetters::NextOfPluginRun(char32_t ch) {
  std::u32string run = pluginRun_ + ch;
  std::string utf8;
  for (char32_t letter : run) AppendUtf8(utf8, letter);
  std::string latin = Utf8ToCp437(utf8).text;
  if (latin.empty()) return std::nullopt;  // the plugin is not there
  // An empty string, unlike nullopt, leaves the run as it was: after "Li", a Latin of "Lo" or "Li"
  // adds nothing, while "Li Xiao" adds " Xiao".
  if (!latin.starts_with(pluginLatin_) || latin.size() == pluginLatin_.size()) return std::string();
  std::string added = latin.substr(pluginLatin_.size());
  pluginRun_ = std::move(run);
  pluginLatin_ = std::move(latin);
  return added;
}

std::string TypedLetters::Next(char32_t ch) {
  std::optional<Cp437Form> form = Cp437ForCodePoint(ch);
  if (!IsLetter(ch)) {
    Break();
  } else {
    word_ += ch;
    std::vector<std::string> romanised = RomanisedLetters(word_);
    if (!romanised.empty() && !romanised.back().empty()) return romanised.back();
    if (!form) {
      if (auto added = NextOfPluginRun(ch)) return *added;
    }
  }
  pluginRun_.clear();
  pluginLatin_.clear();
  return form ? form->text : std::string();
}

}  // namespace kelto::text
