// XML files of the archive are parsed straight from their bytes: no temporary files.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mapvane_internal {

// The readers walk a parsed document by recursion (a data file's records are copied
// element by element), so a document nested tens of thousands deep would overflow
// the stack; a parsed tree deeper than this is refused. Map files nest a handful of
// levels. (The parser itself, its walk and its release of a tree use no recursion.)
constexpr std::size_t kMaxXmlNesting = 256;

// The parser builds a tree of the whole document, 40 to 64 bytes a node besides the
// text, so a document of a few megabytes of tiny elements would take hundreds of
// megabytes. Larger ones are refused unparsed. The largest of the shared real maps, a
// 2023 one, has an Objects file of 1.9 MB with 25,000 elements and 73,000 attributes;
// the bounds lie sixteen and ten times above that, and keep the parse below a few
// hundred MB (text nodes, at most two for each node counted, included).
constexpr std::size_t kMaxXmlBytes = 32u * 1024u * 1024u;
constexpr std::size_t kMaxXmlNodes = 1000000;

// The deepest element nesting of text, as a scan of the tags finds it: start tags open
// a level, end tags and empty-element tags close it; comments, CDATA sections,
// declarations and quoted attribute values are skipped. Stops counting once past
// limit.
std::size_t xmlNestingDepth(std::string_view text, std::size_t limit);

// The elements, attributes, comments, CDATA sections and declarations of text,
// found as xmlNestingDepth finds them; the parser adds at most one text node for
// each. Stops counting once past limit.
std::size_t xmlNodeCount(std::string_view text, std::size_t limit);

// Parses data (cut at its first zero byte, if any) into document: entities and
// character references decoded, attribute values and text otherwise byte for byte
// (no line-end or whitespace conversion, no re-encoding), comments, declarations and
// processing instructions left out, so an element's children are elements and text.
// More than kMaxXmlBytes bytes or kMaxXmlNodes nodes are refused unparsed with a
// warning saying which bound, and false; a text that may pass the node bound is
// scanned first, and refused unparsed as below when the scan finds a nesting deeper
// than kMaxXmlNesting. On a parse error, or a parsed tree deeper than kMaxXmlNesting,
// logs "Could not parse %s as XML.\n" with name, empties document and returns false.
// A text of markup without any element (a lone comment or declaration) parses as an
// empty document; one opening with anything but markup is no XML.
bool parseXmlBytes(const std::vector<std::uint8_t>& data, const char* name,
                   pugi::xml_document& document);

// The value of element's attribute name, or null when it has none.
const char* attributeText(const pugi::xml_node& element, const char* name);

// The first child element of node (of that name, when name is given), or a null node.
pugi::xml_node firstChildElement(const pugi::xml_node& node, const char* name = nullptr);

// The next sibling element of node (of that name, when name is given), or a null node.
pugi::xml_node nextSiblingElement(const pugi::xml_node& node, const char* name = nullptr);

}  // namespace mapvane_internal
