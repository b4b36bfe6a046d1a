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
// tag ends in "/>". A quote opens a value only after "=", as in the parser.
std::size_t skipStartTag(const std::string& text, std::size_t position, bool& selfClosing) {
    char previous = '<';
    while (position < text.size()) {
        const char c = text[position];
        if (c == '>') {
            selfClosing = previous == '/';
            return position + 1;
        }
        if ((c == '"' || c == '\'') && previous == '=') {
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

}  // namespace

std::size_t xmlNestingDepth(const std::string& text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    std::size_t position = text.find('<');
    while (position != std::string::npos && position < text.size() && deepest <= limit) {
        const std::size_t next = position + 1;
        if (text.compare(next, 3, "!--") == 0) {
            position = skipPast(text, next + 3, "-->");
        } else if (text.compare(next, 8, "![CDATA[") == 0) {
            position = skipPast(text, next + 8, "]]>");
        } else if (next < text.size() && (text[next] == '!' || text[next] == '?')) {
            position = skipPast(text, next, ">");
        } else if (next < text.size() && text[next] == '/') {
            if (depth > 0) --depth;
            position = skipPast(text, next, ">");
        } else {
            bool selfClosing = false;
            position = skipStartTag(text, next, selfClosing);
            // An empty-element tag is a level of its own while it is parsed.
            deepest = std::max(deepest, depth + 1);
            if (!selfClosing) ++depth;
        }
        position = text.find('<', position);
    }
    return deepest;
}

bool parseXmlBytes(const std::vector<std::uint8_t>& data, const char* name,
                   TiXmlDocument& document) {
    // The parser reads up to the first zero byte; so does the nesting count.
    std::string text(data.begin(), std::find(data.begin(), data.end(), 0));
    if (xmlNestingDepth(text, kMaxXmlNesting) > kMaxXmlNesting) {
        logError("Could not parse %s as XML.\n", name);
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
