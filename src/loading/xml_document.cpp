#include "loading/xml_document.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "model/log.h"

namespace mapvane_internal {

namespace {

// Entities and character references decoded; no line-end or whitespace conversion of
// values; CDATA kept as text. Comments, declarations, DOCTYPE and processing
// instructions are parsed past and left out.
constexpr unsigned kParseOptions = pugi::parse_escapes | pugi::parse_cdata;

// Position just past the first occurrence of terminator at or after from, or the end.
std::size_t skipPast(std::string_view text, std::size_t from, const char* terminator) {
    const std::size_t found = text.find(terminator, from);
    return found == std::string_view::npos ? text.size() : found + std::strlen(terminator);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// From just after the "<" of a start tag to just past its ">"; selfClosing when the
// tag ends in "/>". A quote opens a value only after "="; each such value adds one
// to attributes.
std::size_t skipStartTag(std::string_view text, std::size_t position, bool& selfClosing,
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
            if (close == std::string_view::npos) return text.size();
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

// What the scan finds of a text: the deepest nesting and the node count.
struct XmlShape {
    std::size_t deepest = 0;
    std::size_t nodes = 0;
};

// One walk over the tags; stops once the nesting passes depthLimit or the nodes
// pass nodeLimit.
XmlShape xmlShape(std::string_view text, std::size_t depthLimit, std::size_t nodeLimit) {
    XmlShape shape;
    std::size_t depth = 0;
    std::size_t position = text.find('<');
    while (position != std::string_view::npos && position < text.size() &&
           shape.deepest <= depthLimit && shape.nodes <= nodeLimit) {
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
            // An empty-element tag is a level of its own.
            shape.deepest = std::max(shape.deepest, depth + 1);
            if (!selfClosing) ++depth;
        }
        position = text.find('<', position);
    }
    return shape;
}

// Whether text, after a byte-order mark and white space, opens with markup: a document
// that does and holds no element is an empty document, one that does not is no XML.
bool opensWithMarkup(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '<';
}

bool isElement(const pugi::xml_node& node, const char* name) {
    return node.type() == pugi::node_element && (!name || std::strcmp(node.name(), name) == 0);
}

// Whether the scan could count more nodes than the bound. Every node it counts takes
// two bytes of its own at least ("<>", "=\"\"") but one cut short at the end, and
// opens with "<" or is a value after "=": a text shorter than twice the bound, as
// every real map's is, or with fewer of both, needs no scan.
bool mayHoldTooManyNodes(std::string_view text) {
    if (text.size() / 2 + 2 <= kMaxXmlNodes) return false;
    const auto markers =
        std::count_if(text.begin(), text.end(), [](char c) { return c == '<' || c == '='; });
    return static_cast<std::size_t>(markers) > kMaxXmlNodes;
}

// Stops at the first element nested deeper than kMaxXmlNesting. The walk is the
// parser's own loop, no recursion, so it holds for any depth.
struct NestingWalker : pugi::xml_tree_walker {
    bool tooDeep = false;
    bool for_each(pugi::xml_node& node) override {
        // The document's own children are at depth 0.
        tooDeep = node.type() == pugi::node_element &&
                  static_cast<std::size_t>(depth()) >= kMaxXmlNesting;
        return !tooDeep;
    }
};

// The parsed tree is checked, not only the text: markup the scan reads otherwise (a
// processing instruction holding a ">") can hide levels from it.
bool nestsTooDeep(pugi::xml_document& document) {
    NestingWalker walker;
    document.traverse(walker);
    return walker.tooDeep;
}

void refuseMalformed(const char* name) { logError("Could not parse %s as XML.\n", name); }

// The bounds checked before parsing: false, with the message, when one is passed.
bool withinBounds(std::string_view text, const char* name) {
    if (text.size() > kMaxXmlBytes) {
        logWarning("%s holds %zu bytes of XML, more than the %zu of any map; it is not read.\n",
                   name, text.size(), kMaxXmlBytes);
        return false;
    }
    if (!mayHoldTooManyNodes(text)) return true;
    const XmlShape shape = xmlShape(text, kMaxXmlNesting, kMaxXmlNodes);
    if (shape.deepest > kMaxXmlNesting) {
        refuseMalformed(name);
        return false;
    }
    if (shape.nodes > kMaxXmlNodes) {
        logWarning(
            "%s holds more than %zu XML elements and attributes, far more than any map; "
            "it is not read.\n",
            name, kMaxXmlNodes);
        return false;
    }
    return true;
}

}  // namespace

std::size_t xmlNestingDepth(std::string_view text, std::size_t limit) {
    return xmlShape(text, limit, static_cast<std::size_t>(-1)).deepest;
}

std::size_t xmlNodeCount(std::string_view text, std::size_t limit) {
    return xmlShape(text, static_cast<std::size_t>(-1), limit).nodes;
}

bool parseXmlBytes(const std::vector<std::uint8_t>& data, const char* name,
                   pugi::xml_document& document) {
    // The document ends at the first zero byte; so do the bounds.
    const auto* bytes = reinterpret_cast<const char*>(data.data());
    const void* zero = data.empty() ? nullptr : std::memchr(bytes, 0, data.size());
    const std::string_view text(
        bytes,
        zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : data.size());
    if (!withinBounds(text, name)) return false;
    // UTF-8 as it stands: bytes are never converted, whatever the declaration says.
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    const bool parsed =
        result || (result.status == pugi::status_no_document_element && opensWithMarkup(text));
    if (parsed && !nestsTooDeep(document)) return true;
    document.reset();
    refuseMalformed(name);
    return false;
}

const char* attributeText(const pugi::xml_node& element, const char* name) {
    const pugi::xml_attribute attribute = element.attribute(name);
    return attribute ? attribute.value() : nullptr;
}

pugi::xml_node firstChildElement(const pugi::xml_node& node, const char* name) {
    pugi::xml_node child = node.first_child();
    while (child && !isElement(child, name)) child = child.next_sibling();
    return child;
}

pugi::xml_node nextSiblingElement(const pugi::xml_node& node, const char* name) {
    pugi::xml_node sibling = node.next_sibling();
    while (sibling && !isElement(sibling, name)) sibling = sibling.next_sibling();
    return sibling;
}

}  // namespace mapvane_internal
