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

// The deepest element nesting of text, counted the way the parser descends: start
// tags open a level, end tags and empty-element tags close it; comments, CDATA
// sections, declarations and quoted attribute values are skipped. Stops counting
// once past limit.
std::size_t xmlNestingDepth(const std::string& text, std::size_t limit);

// Parses data (cut at its first zero byte, if any) into document. On a parse error,
// or a nesting deeper than kMaxXmlNesting, logs "Could not parse %s as XML.\n" with
// name and returns false.
bool parseXmlBytes(const std::vector<std::uint8_t>& data, const char* name,
                   TiXmlDocument& document);
