/*
 * Cuts URLs apart by text search alone, with no decoding or checking. Everything rests on two
 * positions, where the host begins and where the path begins, and Resolve joins the pieces again.
 */
#include "carddav/dav_url.hpp"

namespace kelto::carddav {
namespace {

// Where the host begins: after "scheme://", or 0.
std::size_t HostStart(std::string_view url) {
  const std::size_t scheme = url.find("://");
  return scheme == std::string_view::npos ? 0 : scheme + 3;
}

std::size_t PathStart(std::string_view url) {
  const std::size_t slash = url.find('/', HostStart(url));
  return slash == std::string_view::npos ? url.size() : slash;
}

}  // namespace

std::string HostOf(std::string_view url) {
  const std::size_t start = HostStart(url);
  std::string_view host = url.substr(start, PathStart(url) - start);
  // Login data before the host is dropped: "user@host:8443" gives "host:8443".
  if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  return std::string(host);
}

std::string OriginOf(std::string_view url) { return std::string(url.substr(0, PathStart(url))); }

std::string PathOf(std::string_view url) {
  const std::string_view path = url.substr(PathStart(url));
  return path.empty() ? "/" : std::string(path);
}

std::string Resolve(std::string_view base, std::string_view href) {
  if (href.find("://") != std::string_view::npos) return std::string(href);
  if (href.starts_with("/")) return OriginOf(base) + std::string(href);
  // Base path "/a/b" and href "c" give "/a/c", while "/a/b/" gives "/a/b/c".
  const std::string path = PathOf(base);
  return OriginOf(base) + path.substr(0, path.rfind('/') + 1) + std::string(href);
}

std::string AsCollection(std::string path) {
  while (path.ends_with("/")) path.pop_back();
  return path + "/";
}

}  // namespace kelto::carddav
