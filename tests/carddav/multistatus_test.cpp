// The multi-status answers as servers write them: prefixes of their own
// choosing, properties not found, a removed card's own status.

#include "carddav/multistatus.hpp"

#include <gtest/gtest.h>

namespace kelto::carddav {
namespace {

// The first response carries two propstats, one found and one not, and the second only a status of
// its own, as a removed card does in a sync answer.
TEST(Multistatus, ReadsEtagsCardsAndTheTokenWhateverThePrefixes) {
  const auto answer = ReadMultistatus(R"(<?xml version="1.0"?>
<D:multistatus xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav">
 <D:response><D:href>/book/a.vcf</D:href>
  <D:propstat><D:prop><D:getetag>"e1"</D:getetag><C:address-data>BEGIN:VCARD&#13;
END:VCARD</C:address-data></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat>
  <D:propstat><D:prop><D:displayname/></D:prop><D:status>HTTP/1.1 404 Not Found</D:status></D:propstat>
 </D:response>
 <D:response><D:href>/book/gone.vcf</D:href><D:status>HTTP/1.1 404 Not Found</D:status></D:response>
 <D:sync-token>tok-2</D:sync-token>
</D:multistatus>)");
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->Resources.size(), 2u);
  EXPECT_EQ(answer->Resources[0].Href, "/book/a.vcf");
  EXPECT_EQ(answer->Resources[0].Etag, "\"e1\"");
  // XML turns a bare line end into LF, so the CR of the card survives only because it is written
  // as &#13;, followed here by the line break itself.
  EXPECT_EQ(answer->Resources[0].Card, "BEGIN:VCARD\r\nEND:VCARD");
  // 0 means that the response had no status of its own. The 404 inside its second propstat
  // concerns one property and must not make the card look removed.
  EXPECT_EQ(answer->Resources[0].Status, 0);
  EXPECT_EQ(answer->Resources[1].Status, 404);
  EXPECT_EQ(answer->SyncToken, "tok-2");
}

// The answer uses a default namespace without a prefix. An etag under status 403 is present in the
// text but must read as if it were not there.
TEST(Multistatus, PropertiesOfAFailedPropstatAreNotFound) {
  const auto answer = ReadMultistatus(R"(<multistatus xmlns="DAV:"><response><href>/x/</href>
<propstat><prop><getetag>"no"</getetag></prop><status>HTTP/1.1 403 Forbidden</status></propstat>
</response></multistatus>)");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->Resources.at(0).Etag, "");
}

// One response holds what discovery needs: hrefs nested in properties, which must not be mixed up
// with the response's own href, the address book type among the resource types, and the versions
// in the order listed.
TEST(Multistatus, ReadsWhatDiscoveryAsksFor) {
  const auto answer = ReadMultistatus(R"(<d:multistatus xmlns:d="DAV:" xmlns:card="urn:ietf:params:xml:ns:carddav">
<d:response><d:href>/dav/</d:href><d:propstat><d:prop>
 <d:current-user-principal><d:href>/dav/principals/alice/</d:href></d:current-user-principal>
 <card:addressbook-home-set><d:href>/dav/books/alice/</d:href></card:addressbook-home-set>
 <d:resourcetype><d:collection/><card:addressbook/></d:resourcetype>
 <d:displayname>Friends &amp; family</d:displayname>
 <card:supported-address-data><card:address-data-type content-type="text/vcard" version="3.0"/>
  <card:address-data-type content-type="text/vcard" version="4.0"/></card:supported-address-data>
</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>)");
  ASSERT_TRUE(answer);
  const DavResource& r = answer->Resources.at(0);
  EXPECT_EQ(r.Principal, "/dav/principals/alice/");
  EXPECT_EQ(r.Home, "/dav/books/alice/");
  EXPECT_TRUE(r.IsAddressBook);
  EXPECT_EQ(r.DisplayName, "Friends & family");
  EXPECT_EQ(r.CardVersions, (std::vector<std::string>{"3.0", "4.0"}));
}

TEST(Multistatus, RefusesWhatIsNoMultistatus) {
  // Four refusals: nothing at all, well-formed XML of another kind, the right element name outside
  // the DAV: namespace, and an answer cut off in the middle.
  for (const char* body : {"", "<html><body>login</body></html>", "<multistatus>no namespace</multistatus>",
                           "<d:multistatus xmlns:d=\"DAV:\"><d:response>"})
    EXPECT_FALSE(ReadMultistatus(body)) << body;
}

// The answer is still read, but the entity must not bring in the file's contents. The check looks
// for "root:", which the usual passwd file holds.
TEST(Multistatus, AnEntityNeverReadsAFile) {
  const auto answer = ReadMultistatus(R"(<?xml version="1.0"?><!DOCTYPE m [<!ENTITY x SYSTEM "file:///etc/passwd">]>
<multistatus xmlns="DAV:"><response><href>&x;</href></response></multistatus>)");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->Resources.at(0).Href.find("root:"), std::string::npos);
}

}  // namespace
}  // namespace kelto::carddav
