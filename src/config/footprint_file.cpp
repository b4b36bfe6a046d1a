// footprints.txt: lines naming objects by kind, then a brace block of coordinate
// pairs that every pending name shares. Outside a block only spaces separate;
// inside, spaces and commas.
//
// Invariant: every FootprintDef holds an even number of values, because a pair is
// appended whole or not at all.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "config/configuration.h"
#include "config/number_text.h"
#include "config/settings_lines.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

struct KindWord {
    const char* word;
    const char* storedKind;
};

const KindWord kKindWords[] = {
    {"unit", "unit"},         {"doodad", "doodad"},
    {"destruct", "destruct"}, {"collapsible", "destruct"},
    {"resource", "resource"}, {"nobuildmain", "nobuildmain"},
    {"nobuild", "nobuild"},   {"losb", "losb"},
};

const char* const kStoredKinds[] = {"unit",        "doodad",  "destruct", "resource",
                                    "nobuildmain", "nobuild", "losb"};

struct FootprintParser {
    std::string path;
    int lineNumber = 0;
    std::unique_ptr<FootprintDef> openBlock;  // non-null exactly while inside a block
    std::map<std::string, std::vector<std::string>> pendingNames;  // stored kind -> names
};

const char* storedKindOf(const std::string& word) {
    for (const KindWord& kind : kKindWords) {
        if (word == kind.word) return kind.storedKind;
    }
    return nullptr;
}

// delimiters: those of the mode the brace was read in.
void warnBraceExtra(const FootprintParser& parser, LineTokens& tokens,
                    std::string_view delimiters) {
    std::string extra;
    if (nextToken(tokens, delimiters, extra)) {
        logWarning("Unexpected extra token %s at %s:%d, brace should have its own line.\n",
                   extra.c_str(), parser.path.c_str(), parser.lineNumber);
    }
}

void warnExtra(const FootprintParser& parser, LineTokens& tokens, std::string_view delimiters) {
    std::string extra;
    if (nextToken(tokens, delimiters, extra)) {
        logWarning("Unexpected extra token %s at %s:%d, ignoring.\n", extra.c_str(),
                   parser.path.c_str(), parser.lineNumber);
    }
}

void recordName(FootprintParser& parser, const std::string& word, const char* storedKind,
                LineTokens& tokens) {
    std::string name;
    if (!nextToken(tokens, " ", name)) {
        logWarning("Expected object name after %s at %s:%d, ignoring line.\n", word.c_str(),
                   parser.path.c_str(), parser.lineNumber);
        return;
    }
    parser.pendingNames[storedKind].push_back(name);
    warnExtra(parser, tokens, " ");
}

void readOutsideBlock(FootprintParser& parser, LineTokens& tokens) {
    std::string first;
    if (!nextToken(tokens, " ", first)) return;
    if (first == "{") {
        parser.openBlock = std::make_unique<FootprintDef>();
        warnBraceExtra(parser, tokens, " ");
        return;
    }
    if (const char* storedKind = storedKindOf(first)) {
        recordName(parser, first, storedKind, tokens);
        return;
    }
    logWarning("Unknown placed object type '%s' at %s:%d, ignoring line.\n", first.c_str(),
               parser.path.c_str(), parser.lineNumber);
}

// Binds every pending name to the block; a name already bound in its kind keeps
// its earlier footprint.
void closeBlock(FootprintParser& parser, Configuration& configuration) {
    const FootprintDef* shape = parser.openBlock.get();
    configuration.footprintShapes.push_back(std::move(parser.openBlock));
    for (const char* kind : kStoredKinds) {
        auto& bound = configuration.footprints[kind];
        for (const std::string& name : parser.pendingNames[kind]) bound.emplace(name, shape);
    }
    parser.pendingNames.clear();
}

void readCoordinatePair(FootprintParser& parser, const std::string& first, LineTokens& tokens) {
    std::string second;
    if (!nextToken(tokens, " ,", second)) {
        logWarning("Expected a second coordinate at %s:%d, ignoring line.\n", parser.path.c_str(),
                   parser.lineNumber);
        return;
    }
    const std::int32_t x = leadingInteger(first);
    const std::int32_t y = leadingInteger(second);
    if (!isFootprintOffsetInRange(x) || !isFootprintOffsetInRange(y)) {
        logWarning("Footprint offset %d, %d beyond %d cells at %s:%d, ignoring.\n", x, y,
                   kMaxFootprintOffset, parser.path.c_str(), parser.lineNumber);
    } else {
        parser.openBlock->coordinates.push_back(x);
        parser.openBlock->coordinates.push_back(y);
    }
    warnExtra(parser, tokens, " ,");
}

void readInsideBlock(FootprintParser& parser, LineTokens& tokens, Configuration& configuration) {
    std::string first;
    if (!nextToken(tokens, " ,", first)) return;
    if (first == "}") {
        warnBraceExtra(parser, tokens, " ,");
        closeBlock(parser, configuration);
        return;
    }
    readCoordinatePair(parser, first, tokens);
}

}  // namespace

void readFootprints(const std::string& directory, Configuration& configuration) {
    readFootprintsFile(settingsPath(directory, "footprints.txt"), configuration);
}

void readFootprintsFile(const std::string& path, Configuration& configuration) {
    FootprintParser parser;
    parser.path = path;
    // A block still open at the end is dropped with its pending names, as are
    // names pending outside a block: both die with the parser.
    forEachSettingsLine(parser.path, [&](const std::string& line, int lineNumber) {
        parser.lineNumber = lineNumber;
        LineTokens tokens{line};
        if (parser.openBlock) {
            readInsideBlock(parser, tokens, configuration);
        } else {
            readOutsideBlock(parser, tokens);
        }
    });
}

}  // namespace mapvane_internal
