/*
 * Checks how a URL is taken apart into host, origin and path, how an href from an answer is
 * resolved against the URL asked, and how a path is given its closing slash.
 */
#include "carddav/dav_url.hpp"

#include <gtest/gtest.h>

namespace kelto::carddav {
namespace {

// The base's closing slash decides: x.vcf lands inside /a/book/, but against /a/book it replaces
// book and gives /a/x.vcf.
TEST(DavUrl, ResolvesHrefsAgainstTheUrlAsked) {
  struct Case {
    const char* base;
    const char* href;
    const char* resolved;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"https://h:8443/a/book/", "/a/book/x.vcf", "https://h:8443/a/book/x.vcf"},
           {"https://h/a/book/", "x.vcf", "https://h/a/book/x.vcf"},
           {"https://h/a/book", "x.vcf", "https://h/a/x.vcf"},
           {"https://h/a/", "http://other/y", "http://other/y"},
           {"https://h", "/p", "https://h/p"},
       })
    EXPECT_EQ(Resolve(c.base, c.href), c.resolved) << c.base << " + " << c.href;
}

TEST(DavUrl, HostPathAndOrigin) {
  // The user name is dropped but the port stays.
  EXPECT_EQ(HostOf("https://alice@dav.example.org:8443/x/"), "dav.example.org:8443");
  EXPECT_EQ(HostOf("http://127.0.0.1/"), "127.0.0.1");
  EXPECT_EQ(OriginOf("https://h:1/x/y"), "https://h:1");
  EXPECT_EQ(PathOf("https://h:1"), "/");
  EXPECT_EQ(PathOf("https://h:1/x/y"), "/x/y");
  EXPECT_EQ(AsCollection("/x/y"), "/x/y/");
  EXPECT_EQ(AsCollection("/x/y//"), "/x/y/");
}

}  // namespace
}  // namespace kelto::carddav
