#pragma once
// The parts of an http(s) URL the sync needs: hrefs in the server's
// answers are paths (or whole URLs) to be read against the URL asked.

#include <string>
#include <string_view>

namespace kelto::carddav {

// "host" or "host:port" of "https://host:port/path"; the URL itself when it
// has no scheme.
std::string HostOf(std::string_view url);
// "https://host:port" of it.
std::string OriginOf(std::string_view url);
// The path of it, "/" when it has none.
std::string PathOf(std::string_view url);
// href read against base: a whole URL stays, a path takes base's origin, a
// relative name is put after base's last '/'.
std::string Resolve(std::string_view base, std::string_view href);
// path ended with one '/', as a collection is named.
std::string AsCollection(std::string path);

}  // namespace kelto::carddav
