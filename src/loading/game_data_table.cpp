#include "loading/game_data_table.h"

#include <pthread.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>

#include "model/log.h"

namespace mapvane_internal {

namespace {

// The value of attribute `name` of a record line, empty when it has none.
std::string_view attributeOfLine(std::string_view line, std::string_view name) {
    std::size_t at = line.find('\t');
    while (at != std::string_view::npos) {
        const std::size_t begin = at + 1;
        at = line.find('\t', begin);
        const std::string_view attribute =
            line.substr(begin, at == std::string_view::npos ? at : at - begin);
        if (attribute.size() > name.size() && attribute.compare(0, name.size(), name) == 0 &&
            attribute[name.size()] == '=') {
            return attribute.substr(name.size() + 1);
        }
    }
    return {};
}

struct TableIndexer {
    GameDataTable table;
    std::size_t lastDepth = 0;
    bool inRecord = false;
    int skipped = 0;

    void finishRecord(std::size_t end) {
        if (inRecord) table.packages.back().index.back().end = end;
        inRecord = false;
    }

    // A record line: indexed when it names an id or is a class default.
    void startRecord(std::string_view line, std::size_t begin) {
        DataPackage& package = table.packages.back();
        const std::string_view recordClass = line.substr(0, line.find('\t'));
        const std::string_view id = attributeOfLine(line, "id");
        if (id.empty() && attributeOfLine(line, "default") != "1") return;
        package.index.push_back({recordClass, id, begin, begin});
        inRecord = true;
    }

    void readLine(std::string_view line, std::size_t begin, std::size_t end) {
        if (line.empty() || line[0] == '#') return;
        if (line.rfind("version\t", 0) == 0) {
            finishRecord(begin);
            table.version = std::string(line.substr(8));
            return;
        }
        if (line.rfind("package\t", 0) == 0) {
            finishRecord(begin);
            table.packages.emplace_back();
            table.packages.back().name = std::string(line.substr(8));
            table.packages.back().text = table.text.get();
            lastDepth = 0;
            return;
        }
        const std::size_t depth = line.find_first_not_of(' ');
        if (table.packages.empty() || depth == std::string_view::npos || line[depth] == '\t' ||
            (depth > 0 && (!inRecord || depth > lastDepth + 1))) {
            ++skipped;
            return;
        }
        lastDepth = depth;
        if (depth == 0) {
            finishRecord(begin);
            startRecord(line, begin);
        }
        if (inRecord) table.packages.back().index.back().end = end;
    }
};

bool byClassAndId(const TextRecord& a, const TextRecord& b) {
    return std::make_pair(a.recordClass, a.id) < std::make_pair(b.recordClass, b.id);
}

}  // namespace

GameDataTable parseGameDataTable(std::string text, int& skipped) {
    TableIndexer indexer;
    indexer.table.text = std::make_unique<std::string>(std::move(text));
    const std::string_view all(*indexer.table.text);
    std::size_t at = 0;
    while (at < all.size()) {
        std::size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A skipped line inside a record stays in its span; parsing skips it again.
        indexer.readLine(line, at, std::min(end + 1, all.size()));
        at = end + 1;
    }
    indexer.finishRecord(all.size());
    // The script writes each package's records in this order; a table edited by hand
    // is sorted here.
    for (DataPackage& package : indexer.table.packages) {
        if (!std::is_sorted(package.index.begin(), package.index.end(), byClassAndId)) {
            std::stable_sort(package.index.begin(), package.index.end(), byClassAndId);
        }
    }
    skipped = indexer.skipped;
    return std::move(indexer.table);
}

std::shared_ptr<const GameDataTable> gameDataTableAt(const std::string& path) {
    static std::mutex mutex;
    // A fork takes the lock first, so that a child forked while another thread reads a
    // table is not born holding it; the log's handlers are registered before, as the
    // lock is held while logging.
    static const int forkSafe =
        (registerLogForkHandlers(),
         pthread_atfork([] { mutex.lock(); }, [] { mutex.unlock(); }, [] { mutex.unlock(); }));
    (void)forkSafe;
    // Never destroyed: the table lives as long as the process, and freeing it at exit
    // would only cost time.
    static auto* tables = new std::map<std::string, std::shared_ptr<const GameDataTable>>();
    const std::lock_guard<std::mutex> lock(mutex);
    const auto known = tables->find(path);
    if (known != tables->end()) return known->second;
    std::ifstream in(path, std::ios::binary);
    std::shared_ptr<const GameDataTable> table;
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        int skipped = 0;
        table = std::make_shared<const GameDataTable>(parseGameDataTable(text.str(), skipped));
        if (skipped > 0)
            logWarning("%s: %d lines not understood, skipped.\n", path.c_str(), skipped);
    } else {
        logWarning(
            "Could not read the game's data table %s: objects are stamped by "
            "footprints.txt alone.\n",
            path.c_str());
    }
    (*tables)[path] = table;
    return table;
}

const DataPackage* findPackage(const GameDataTable& table, const std::string& name) {
    for (const DataPackage& package : table.packages) {
        if (package.name == name) return &package;
    }
    return nullptr;
}

}  // namespace mapvane_internal
