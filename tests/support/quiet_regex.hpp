#pragma once
// <regex> for the tests. GCC 12 warns of a member its own <regex> leaves
// unset, in optimised and sanitizer builds; the warning is the library's,
// not the tests', and -Werror would stop the build on it.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
