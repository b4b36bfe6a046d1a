/*
 * Writes a small map and plain files for batch tests, and reads whole files back as bytes. The map
 * begins as lines of XML, one per object, which are wrapped into an Objects document and passed to
 * the map builder. Text is read and written in binary mode, so line ends stay as they are until
 * textLines splits them.
 */
#include "support/batch_files.h"

#include <fstream>
#include <sstream>

#include "support/map_builder.h"

namespace {

std::string objectsOf(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PlacedObjects Version=\"27\">\n" + body +
           "</PlacedObjects>\n";
}

// std::to_string gives six decimals, so 8.5 is written as 8.500000.
std::string placed(const std::string& element, const std::string& kind, float x, float y) {
    return "<" + element + " Id=\"1\" Position=\"" + std::to_string(x) + "," + std::to_string(y) +
           ",0\" " + kind + "/>\n";
}

std::string startAt(float x, float y) { return placed("ObjectPoint", "Type=\"StartLoc\"", x, y); }
std::string mineralAt(float x, float y) {
    return placed("ObjectUnit", "UnitType=\"MineralField\"", x, y);
}

}  // namespace

bool writeTwoPlayerMap(const std::string& path, const std::string& name) {
    // The second base is the first turned half round the centre (24, 20): 8.5, 8.5 becomes 39.5,
    // 31.5.
    const std::string objects =
        objectsOf(startAt(8.5f, 8.5f) + mineralAt(4.0f, 14.5f) + mineralAt(6.0f, 15.5f) +
                  startAt(39.5f, 31.5f) + mineralAt(44.0f, 25.5f) + mineralAt(42.0f, 24.5f));
    return writeTestMap(path, makeFlatMapParts(48, 40, 1, objects, name));
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// An empty line in the middle is kept, but a final line end adds none: "a\r\n\r\nb\n" gives "a",
// "" and "b".
std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}
