#include "loading/game_data_table.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "model/log.h"

namespace {

// Records nest a handful of levels (record, layer, set, flag).
constexpr std::size_t kMaxDepth = 16;

// The element of one line, without its depth.
DataElement elementOf(const std::string& line, std::size_t start) {
    DataElement element;
    std::size_t end = line.find('\t', start);
    element.name = line.substr(start, end - start);
    while (end != std::string::npos) {
        const std::size_t begin = end + 1;
        end = line.find('\t', begin);
        const std::string attribute = line.substr(begin, end - begin);
        const std::size_t equals = attribute.find('=');
        if (equals == std::string::npos) continue;
        element.attributes.emplace_back(attribute.substr(0, equals), attribute.substr(equals + 1));
    }
    return element;
}

struct TableReader {
    GameDataTable table;
    std::unique_ptr<DataElement> record;
    std::vector<DataElement*> open;  // the open element of each depth, record first
    int skipped = 0;

    void finishRecord() {
        if (record && !table.packages.empty()) addRecord(table.packages.back(), std::move(record));
        record.reset();
        open.clear();
    }

    void readElement(const std::string& line) {
        const std::size_t depth = line.find_first_not_of(' ');
        if (depth == std::string::npos || depth >= kMaxDepth) {
            ++skipped;
            return;
        }
        if (depth == 0) {
            finishRecord();
            record = std::make_unique<DataElement>(elementOf(line, 0));
            open.push_back(record.get());
            return;
        }
        if (depth > open.size()) {
            ++skipped;
            return;
        }
        open.resize(depth);
        DataElement* parent = open.back();
        parent->children.push_back(elementOf(line, depth));
        open.push_back(&parent->children.back());
    }

    void readLine(const std::string& line) {
        if (line.empty() || line[0] == '#') return;
        if (line.rfind("version\t", 0) == 0) {
            table.version = line.substr(8);
        } else if (line.rfind("package\t", 0) == 0) {
            finishRecord();
            table.packages.emplace_back();
            table.packages.back().name = line.substr(8);
        } else if (!table.packages.empty()) {
            readElement(line);
        } else {
            ++skipped;
        }
    }
};

}  // namespace

GameDataTable parseGameDataTable(const std::string& text, int& skipped) {
    TableReader reader;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        reader.readLine(line);
    }
    reader.finishRecord();
    skipped = reader.skipped;
    return std::move(reader.table);
}

std::shared_ptr<const GameDataTable> gameDataTableAt(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const GameDataTable>> tables;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto known = tables.find(path);
    if (known != tables.end()) return known->second;
    std::ifstream in(path, std::ios::binary);
    std::shared_ptr<const GameDataTable> table;
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        int skipped = 0;
        table = std::make_shared<const GameDataTable>(parseGameDataTable(text.str(), skipped));
        if (skipped > 0) logWarning("%s: %d lines not understood, skipped.\n", path.c_str(), skipped);
    } else {
        logWarning("Could not read the game's data table %s: objects are stamped by "
                   "footprints.txt alone.\n",
                   path.c_str());
    }
    tables[path] = table;
    return table;
}

const DataPackage* findPackage(const GameDataTable& table, const std::string& name) {
    for (const DataPackage& package : table.packages) {
        if (package.name == name) return &package;
    }
    return nullptr;
}
