#pragma once
// Case in code page 437 text, for comparisons that should not care about
// it: a-z and the letters code page 437 has in both cases (ü Ü, é É, ä Ä,
// å Å, æ Æ, ö Ö, ñ Ñ, ç Ç, σ Σ, φ Φ) become their capitals. Letters it has
// in one case only (â, ß, ÿ) stay as they are.

#include <string>
#include <string_view>

namespace kelto::text {

std::string Cp437CaseFold(std::string_view text);

}  // namespace kelto::text
