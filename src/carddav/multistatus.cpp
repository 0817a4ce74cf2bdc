/*
 * Parses the XML with libxml2 and copies what is needed into plain structs, so that nothing
 * returned points into the document. ReadMultistatus checks the root and passes each response to
 * ReadResource, which passes the properties the server found to ReadProperty. Elements are matched
 * by namespace and local name throughout. The libxml2 functions are reached through the table
 * sys::Xml() returns.
 */
#include "carddav/multistatus.hpp"

#include <cstdlib>
#include <memory>

#include "system/xml_library.hpp"

namespace kelto::carddav {
namespace {

constexpr std::string_view kDav = "DAV:";
constexpr std::string_view kCard = "urn:ietf:params:xml:ns:carddav";

// Compares the namespace's URI, not its prefix, which each server picks for itself: "D:href" and
// "href" under a default namespace both match. An element without a namespace never does.
bool Is(const xmlNode* node, std::string_view space, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
         std::string_view(reinterpret_cast<const char*>(node->ns->href)) == space &&
         std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

std::string TextOf(const xmlNode* node) {
  // libxml2 returns an allocated copy here, which must be released after the text is taken.
  xmlChar* content = sys::Xml().nodeGetContent(node);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  sys::Xml().free(content);
  return text;
}

template <typename Each>
void Children(const xmlNode* node, Each each) {
  // Skips the text nodes that line breaks and indentation leave between elements.
  for (const xmlNode* child = node->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) each(child);
}

const xmlNode* Child(const xmlNode* node, std::string_view space, std::string_view name) {
  for (const xmlNode* child = node->children; child; child = child->next)
    if (Is(child, space, name)) return child;
  return nullptr;
}

// "HTTP/1.1 404 Not Found" as 404.
long StatusCode(const std::string& line) {
  // In "HTTP/1.1 404 Not Found" the first blank is at 8; strtol reads from 9 and stops at the next
  // blank, giving 404. A line without a blank gives 0.
  const std::size_t blank = line.find(' ');
  return blank == std::string::npos ? 0 : std::strtol(line.c_str() + blank + 1, nullptr, 10);
}

std::string HrefIn(const xmlNode* node) {
  const xmlNode* href = Child(node, kDav, "href");
  return href ? TextOf(href) : "";
}

// Called once for each property element; names not listed are ignored. A property that comes twice
// overwrites the earlier value, except for the card versions, which add up.
void ReadProperty(const xmlNode* prop, DavResource& into) {
  if (Is(prop, kDav, "getetag")) into.Etag = TextOf(prop);
  if (Is(prop, kCard, "address-data")) into.Card = TextOf(prop);
  if (Is(prop, kDav, "displayname")) into.DisplayName = TextOf(prop);
  if (Is(prop, kDav, "current-user-principal")) into.Principal = HrefIn(prop);
  if (Is(prop, kCard, "addressbook-home-set")) into.Home = HrefIn(prop);
  if (Is(prop, kDav, "sync-token")) into.SyncToken = TextOf(prop);
  if (Is(prop, kDav, "resourcetype")) into.IsAddressBook = Child(prop, kCard, "addressbook") != nullptr;
  if (Is(prop, kCard, "supported-address-data"))
    Children(prop, [&](const xmlNode* type) {
      // A type without a version attribute adds nothing. The attribute's value is an allocated
      // copy, freed once it is stored.
      if (xmlChar* version = sys::Xml().getProp(type, reinterpret_cast<const xmlChar*>("version"))) {
        into.CardVersions.emplace_back(reinterpret_cast<const char*>(version));
        sys::Xml().free(version);
      }
    });
}

DavResource ReadResource(const xmlNode* response) {
  DavResource resource;
  resource.Href = HrefIn(response);
  // Child looks at direct children only, so a status inside a propstat is not mistaken for the
  // response's own.
  if (const xmlNode* status = Child(response, kDav, "status")) resource.Status = StatusCode(TextOf(status));
  Children(response, [&](const xmlNode* propstat) {
    if (!Is(propstat, kDav, "propstat")) return;
    const xmlNode* status = Child(propstat, kDav, "status");
    const xmlNode* prop = Child(propstat, kDav, "prop");
    // A server sends one propstat for each outcome, so found and missing properties can stand side
    // by side. With a 404 the block is skipped and its fields stay empty; a propstat without a
    // status counts as found.
    const long code = status ? StatusCode(TextOf(status)) : 200;
    if (!prop || code < 200 || code > 299) return;
    Children(prop, [&](const xmlNode* each) { ReadProperty(each, resource); });
  });
  return resource;
}

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

}  // namespace

std::optional<Multistatus> ReadMultistatus(std::string_view body) {
  // No network and no entities: the answer is data, never a way to read files.
  const sys::XmlFunctions& xml = sys::Xml();
  // The body is passed with its length and needs no closing zero. doc owns the tree and frees it
  // on every way out.
  Document doc(xml.readMemory(body.data(), static_cast<int>(body.size()), "answer.xml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
               xml.freeDoc);
  if (!doc) return std::nullopt;
  const xmlNode* root = xml.docGetRootElement(doc.get());
  if (!root || !Is(root, kDav, "multistatus")) return std::nullopt;
  Multistatus answer;
  Children(root, [&](const xmlNode* node) {
    if (Is(node, kDav, "response")) answer.Resources.push_back(ReadResource(node));
    // This is the token of the whole answer, a child of the root. A sync-token asked for as a
    // property ends up in the DavResource instead.
    if (Is(node, kDav, "sync-token")) answer.SyncToken = TextOf(node);
  });
  return answer;
}

}  // namespace kelto::carddav
