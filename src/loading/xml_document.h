// XML files of the archive are parsed straight from their bytes: no temporary files.
#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The XML parser descends one call per element level, so a document nested tens of
// thousands deep would overflow the stack; deeper than this is refused unparsed.
// Map files nest a handful of levels.
constexpr std::size_t kMaxXmlNesting = 256;

// The parser builds a tree of the whole document, some hundred bytes a node, so a
// document of a few megabytes of tiny elements would take gigabytes. Larger ones
// are refused unparsed. The largest of the shared real maps, a 2023 one, has an
// Objects file of 1.9 MB with 25,000 elements and 73,000 attributes; the bounds
// lie sixteen and ten times above that, and keep the parse below a few hundred MB.
constexpr std::size_t kMaxXmlBytes = 32u * 1024u * 1024u;
constexpr std::size_t kMaxXmlNodes = 1000000;

// The deepest element nesting of text, counted the way the parser descends: start
// tags open a level, end tags and empty-element tags close it; comments, CDATA
// sections, declarations and quoted attribute values are skipped. Stops counting
// once past limit.
std::size_t xmlNestingDepth(const std::string& text, std::size_t limit);

// The elements, attributes, comments, CDATA sections and declarations of text,
// found as xmlNestingDepth finds them; the parser adds at most one text node for
// each. Stops counting once past limit.
std::size_t xmlNodeCount(const std::string& text, std::size_t limit);

// Parses data (cut at its first zero byte, if any) into document. On a parse error,
// or a nesting deeper than kMaxXmlNesting, logs "Could not parse %s as XML.\n" with
// name and returns false; more than kMaxXmlBytes bytes or kMaxXmlNodes nodes are
// refused unparsed with a warning saying which bound, and false.
bool parseXmlBytes(const std::vector<std::uint8_t>& data, const char* name,
                   TiXmlDocument& document);
