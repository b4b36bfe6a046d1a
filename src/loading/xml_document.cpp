#include "loading/xml_document.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/log.h"

namespace {

// Longer than the longest UTF-8 character the parser may step over.
constexpr std::size_t kParserEndPadding = 8;

// Position just past the first occurrence of terminator at or after from, or the end.
std::size_t skipPast(const std::string& text, std::size_t from, const char* terminator) {
    const std::size_t found = text.find(terminator, from);
    return found == std::string::npos ? text.size() : found + std::strlen(terminator);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// From just after the "<" of a start tag to just past its ">"; selfClosing when the
// tag ends in "/>". A quote opens a value only after "=", as in the parser; each
// such value adds one to attributes.
std::size_t skipStartTag(const std::string& text, std::size_t position, bool& selfClosing,
                         std::size_t& attributes) {
    char previous = '<';
    while (position < text.size()) {
        const char c = text[position];
        if (c == '>') {
            selfClosing = previous == '/';
            return position + 1;
        }
        if ((c == '"' || c == '\'') && previous == '=') {
            ++attributes;
            const std::size_t close = text.find(c, position + 1);
            if (close == std::string::npos) return text.size();
            position = close + 1;
            previous = c;
            continue;
        }
        if (!isSpace(c)) previous = c;
        ++position;
    }
    selfClosing = false;
    return position;
}

// What the parser would build of a text: the deepest nesting and the node count.
struct XmlShape {
    std::size_t deepest = 0;
    std::size_t nodes = 0;
};

// One walk over the tags; stops once the nesting passes depthLimit or the nodes
// pass nodeLimit.
XmlShape xmlShape(const std::string& text, std::size_t depthLimit, std::size_t nodeLimit) {
    XmlShape shape;
    std::size_t depth = 0;
    std::size_t position = text.find('<');
    while (position != std::string::npos && position < text.size() && shape.deepest <= depthLimit &&
           shape.nodes <= nodeLimit) {
        const std::size_t next = position + 1;
        if (text.compare(next, 3, "!--") == 0) {
            position = skipPast(text, next + 3, "-->");
            ++shape.nodes;
        } else if (text.compare(next, 8, "![CDATA[") == 0) {
            position = skipPast(text, next + 8, "]]>");
            ++shape.nodes;
        } else if (next < text.size() && (text[next] == '!' || text[next] == '?')) {
            position = skipPast(text, next, ">");
            ++shape.nodes;
        } else if (next < text.size() && text[next] == '/') {
            if (depth > 0) --depth;
            position = skipPast(text, next, ">");
        } else {
            bool selfClosing = false;
            position = skipStartTag(text, next, selfClosing, shape.nodes);
            ++shape.nodes;
            // An empty-element tag is a level of its own while it is parsed.
            shape.deepest = std::max(shape.deepest, depth + 1);
            if (!selfClosing) ++depth;
        }
        position = text.find('<', position);
    }
    return shape;
}

}  // namespace

std::size_t xmlNestingDepth(const std::string& text, std::size_t limit) {
    return xmlShape(text, limit, static_cast<std::size_t>(-1)).deepest;
}

std::size_t xmlNodeCount(const std::string& text, std::size_t limit) {
    return xmlShape(text, static_cast<std::size_t>(-1), limit).nodes;
}

bool parseXmlBytes(const std::vector<std::uint8_t>& data, const char* name,
                   TiXmlDocument& document) {
    // The parser reads up to the first zero byte; so do the bounds.
    const auto end = std::find(data.begin(), data.end(), 0);
    const auto size = static_cast<std::size_t>(end - data.begin());
    if (size > kMaxXmlBytes) {
        logWarning("%s holds %zu bytes of XML, more than the %zu of any map; it is not read.\n",
                   name, size, kMaxXmlBytes);
        return false;
    }
    std::string text(data.begin(), end);
    const XmlShape shape = xmlShape(text, kMaxXmlNesting, kMaxXmlNodes);
    if (shape.deepest > kMaxXmlNesting) {
        logError("Could not parse %s as XML.\n", name);
        return false;
    }
    if (shape.nodes > kMaxXmlNodes) {
        logWarning(
            "%s holds more than %zu XML elements and attributes, far more than any map; "
            "it is not read.\n",
            name, kMaxXmlNodes);
        return false;
    }
    // In a UTF-8 document the parser steps over a character by the length its lead
    // byte announces, without looking for the end: a lead byte among the last bytes
    // would take it past the terminating zero and on through whatever memory follows.
    // Zeros beyond the longest step stop it inside the text's own buffer.
    text.append(kParserEndPadding, '\0');
    // No message reports a row or column, and tracking them costs a tenth of a load.
    document.SetTabSize(0);
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error()) {
        logError("Could not parse %s as XML.\n", name);
        return false;
    }
    return true;
}
