// Parsing an XML file of a map: what the readers are given, and the bounds on nesting, nodes
// and size.
#include "loading/xml_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

std::string nested(std::size_t levels, const std::string& open, const std::string& close) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += open;
    for (std::size_t i = 0; i < levels; ++i) text += close;
    return text;
}

TEST(XmlNestingDepth, CountsElementLevelsTheWayTheParserDescends) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t depth;
    };
    const std::vector<Case> cases{
        {"no elements", "just text", 0},
        {"siblings", "<a/><b></b><c x='1'/>", 1},
        {"three levels", "<?xml version=\"1.0\"?><a><b><c/></b><d><e/></d></a>", 3},
        {"empty-element tags close their level", "<a><b/><b/><b/></a>", 2},
        {"a slash and a bracket inside a quoted value", "<a><b v=\"x/>\" w='<c>'></b></a>", 2},
        {"comments, CDATA and declarations hide their tags",
         "<!DOCTYPE a><a><!-- <b><c> --><![CDATA[<d><e>]]></a>", 1},
        {"unclosed elements count", "<a><b><c>", 3},
        {"stray end tags do not go below zero", "</a></b><c>", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xmlNestingDepth(c.text, 1000), c.depth) << c.what;
    }
}

TEST(XmlNestingDepth, StopsCountingPastTheLimit) {
    EXPECT_EQ(xmlNestingDepth(nested(100000, "<a>", "</a>"), 10), 11u);
}

TEST(ParseXmlBytes, RefusesNestingDeeperThanTheBound) {
    // The deepest are parsed before the tree is checked: the parser must hold them.
    for (const std::size_t levels :
         {kMaxXmlNesting, kMaxXmlNesting + 1, std::size_t{50000}, std::size_t{300000}}) {
        const std::string text = nested(levels, "<e k=\"v\">", "</e>");
        pugi::xml_document document;
        testing::internal::CaptureStderr();
        const bool parsed =
            parseXmlBytes(std::vector<std::uint8_t>(text.begin(), text.end()), "Objects", document);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(parsed, levels <= kMaxXmlNesting) << levels;
        const std::string message = parsed ? "" : "ERROR: Could not parse Objects as XML.\n";
        EXPECT_EQ(errors.substr(0, message.size()), message) << levels;
        if (parsed) {
            EXPECT_EQ(errors, "") << levels;
        }
    }
}

// A processing instruction ends at "?>", so a scan that closed it at its first ">"
// would read the end tags inside it and miss the levels they seem to close.
TEST(ParseXmlBytes, RefusesNestingHiddenFromTheScanOfTags) {
    const std::size_t levels = 2 * kMaxXmlNesting;
    const std::string text = nested(levels, "<a><?hide ><b/></a> ?>", "</a>");
    ASSERT_LE(xmlNestingDepth(text, kMaxXmlNesting), 2u);
    pugi::xml_document document;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(
        parseXmlBytes(std::vector<std::uint8_t>(text.begin(), text.end()), "Objects", document));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.rfind("ERROR: Could not parse Objects as XML.\n", 0), 0u) << errors;
    EXPECT_FALSE(document.first_child());
}

// What the readers see of a document: values as written but for entities, and which
// texts are no XML at all.
TEST(ParseXmlBytes, KeepsValuesAsWrittenAndDecodesEntities) {
    struct Case {
        const char* what;
        std::string text;
        bool parsed;
        const char* value;  // of the root's attribute v; null: no root element
    };
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    const std::vector<Case> cases{
        {"a plain value", declaration + "<r v=\"1.5,2\"/>", true, "1.5,2"},
        {"line ends, tabs and spaces kept", "<r v=\" a\r\nb\tc  \"/>", true, " a\r\nb\tc  "},
        {"entities and character references", "<r v='&lt;&amp;&gt;&quot;&apos;&#65;&#x42;'/>", true,
         "<&>\"'AB"},
        {"bytes not re-encoded whatever the declaration says",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r v=\"\xe9\xc3\xa9\"/>", true,
         "\xe9\xc3\xa9"},
        {"a byte-order mark", "\xef\xbb\xbf<r v=\"x\"/>", true, "x"},
        {"markup without an element is an empty document", declaration + "<!-- none -->", true,
         nullptr},
        {"empty", "", false, nullptr},
        {"white space", " \r\n\t", false, nullptr},
        {"text", "just text", false, nullptr},
        {"mismatched end tag", "<r v=\"x\"><a></b></r>", false, nullptr},
    };
    for (const Case& c : cases) {
        pugi::xml_document document;
        testing::internal::CaptureStderr();
        const bool parsed = parseXmlBytes(std::vector<std::uint8_t>(c.text.begin(), c.text.end()),
                                          "Objects", document);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(parsed, c.parsed) << c.what;
        EXPECT_EQ(errors.rfind("ERROR: Could not parse Objects as XML.\n", 0) == 0, !c.parsed)
            << c.what << ": " << errors;
        const pugi::xml_node root = firstChildElement(document);
        ASSERT_EQ(static_cast<bool>(root), c.value != nullptr) << c.what;
        if (root) {
            EXPECT_STREQ(attributeText(root, "v"), c.value) << c.what;
        }
    }
}

// Comments and text between elements are passed over; names pick elements out.
TEST(XmlElements, WalkElementsOnlyAndAnswerMissingAttributesAsNull) {
    const std::string text = "<r><!-- c --><a n=\"1\"/>text<b/><a n=\"2\"/><![CDATA[<a/>]]></r>";
    pugi::xml_document document;
    ASSERT_TRUE(
        parseXmlBytes(std::vector<std::uint8_t>(text.begin(), text.end()), "Objects", document));
    const pugi::xml_node root = firstChildElement(document, "r");
    ASSERT_TRUE(root);
    std::string all;
    for (pugi::xml_node child = firstChildElement(root); child; child = nextSiblingElement(child)) {
        all += child.name();
    }
    EXPECT_EQ(all, "aba");
    std::string named;
    for (pugi::xml_node a = firstChildElement(root, "a"); a; a = nextSiblingElement(a, "a")) {
        named += attributeText(a, "n");
    }
    EXPECT_EQ(named, "12");
    EXPECT_EQ(attributeText(root, "n"), nullptr);
    EXPECT_FALSE(firstChildElement(root, "c"));
}

// A UTF-8 document whose text ends in lead bytes, each announcing more bytes than are
// left: the parse must still stop inside the buffer it was given (the sanitized run
// sees any read beyond it). Such a document has no end tags, so it is refused.
TEST(ParseXmlBytes, LeadBytesAtTheEndOfAUtf8DocumentAreRefused) {
    for (const char* tail : {"\xc9", "\xc9\xc9\xc9", "\xf0", "\xe0\xc9", "<a \xc9", "<a>x\xf4"}) {
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<terrain version=\"112\">";
        text += tail;
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        // What follows a zero byte is never read, however it looks.
        bytes.push_back(0);
        bytes.insert(bytes.end(), 64, 0xc9);
        pugi::xml_document document;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(parseXmlBytes(bytes, "t3Terrain.xml", document)) << tail;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors.rfind("ERROR: Could not parse t3Terrain.xml as XML.\n", 0), 0u)
            << tail << ": " << errors;
    }
}

TEST(XmlNodeCount, CountsWhatTheParserMakesANodeOf) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t nodes;
    };
    const std::vector<Case> cases{
        {"no markup", "just text", 0},
        {"elements and their attributes", "<a b='1' c = \"2\"><d/></a>", 4},
        {"end tags make nothing", "</a></b>", 0},
        {"comments, CDATA and declarations", "<?xml version=\"1.0\"?><!-- x --><![CDATA[y]]>", 3},
        {"an equals sign outside a value", "<a b=1 c='x=\"y\"'/>", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xmlNodeCount(c.text, 1000), c.nodes) << c.what;
    }
    EXPECT_EQ(xmlNodeCount(nested(100000, "<a>", "</a>"), 10), 11u);
}

// Too many nodes or bytes are refused before the parser builds anything: 64 MiB of
// "<a b=\"1\"/>" once took 2.5 GB to parse.
TEST(ParseXmlBytes, RefusesMoreNodesOrBytesThanTheBounds) {
    struct Case {
        std::string text;
        std::string warning;  // empty: parsed
    };
    const std::string root = "<PlacedObjects Version=\"27\">";
    const std::vector<Case> cases{
        {root + nested(kMaxXmlNodes / 2 - 1, "<a/>", "") + "</PlacedObjects>", ""},
        // More "<" and "=" than the bound, but in text: few nodes.
        {root + std::string(kMaxXmlNodes + 10, '=') + "</PlacedObjects>", ""},
        {root + nested(kMaxXmlNodes - 1, "<a/>", "") + "</PlacedObjects>",
         "Warning: Objects holds more than 1000000 XML elements and attributes, far more than "
         "any map; it is not read.\n"},
        {root + "<!--" + std::string(kMaxXmlBytes, ' ') + "-->",
         "Warning: Objects holds 33554467 bytes of XML, more than the 33554432 of any map; it "
         "is not read.\n"},
    };
    for (const Case& c : cases) {
        pugi::xml_document document;
        testing::internal::CaptureStderr();
        const bool parsed = parseXmlBytes(std::vector<std::uint8_t>(c.text.begin(), c.text.end()),
                                          "Objects", document);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning);
        EXPECT_EQ(parsed, c.warning.empty());
    }
}

}  // namespace
