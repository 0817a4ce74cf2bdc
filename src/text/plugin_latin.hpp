#pragma once
// Letters of the scripts no table of our own writes in Latin, written so by
// the plugin kelto-latin.so (latin_plugin.hpp), loaded at the first text
// that needs it. A build or an installation without the plugin drops those
// letters, as code page 437 has nothing for them.

#include <optional>
#include <string>
#include <string_view>

namespace kelto::text {

// The run of letters in ASCII Latin letters, each word
// starting with a capital as a name's does; nullopt without the plugin.
std::optional<std::string> PluginLatin(std::u32string_view run);

}  // namespace kelto::text
