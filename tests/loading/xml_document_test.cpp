// The nesting bound checked before an XML file is parsed.
#include "loading/xml_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    for (const std::size_t levels : {kMaxXmlNesting, kMaxXmlNesting + 1, std::size_t{50000}}) {
        const std::string text = nested(levels, "<e k=\"v\">", "</e>");
        TiXmlDocument document;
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

// A UTF-8 document whose text ends in lead bytes: the parser steps over each by the
// length it announces, past the end of the text, and must still stop inside the
// buffer it was given (the sanitized run sees any read beyond it). Such a document
// has no end tags, so it is refused.
TEST(ParseXmlBytes, LeadBytesAtTheEndOfAUtf8DocumentAreRefused) {
    for (const char* tail : {"\xc9", "\xc9\xc9\xc9", "\xf0", "\xe0\xc9", "<a \xc9", "<a>x\xf4"}) {
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<terrain version=\"112\">";
        text += tail;
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        // What follows a zero byte is never read, however it looks.
        bytes.push_back(0);
        bytes.insert(bytes.end(), 64, 0xc9);
        TiXmlDocument document;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(parseXmlBytes(bytes, "t3Terrain.xml", document)) << tail;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors.rfind("ERROR: Could not parse t3Terrain.xml as XML.\n", 0), 0u)
            << tail << ": " << errors;
    }
}

}  // namespace
