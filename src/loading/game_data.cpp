/*
 * Builds the merged view of a game data record out of the definitions its packages hold. Packages
 * supply definitions either as text, parsed when asked for, or as elements filed by addRecord, and
 * definitionsIn hides the difference. A merge starts from the parent's merged record, or from the
 * class default, and lays the definitions over it in load order, so later values win. The result
 * is flat: slash-separated paths lead to values, and a second map holds array counts. Merged
 * records are kept in data.merged, which even const access fills, and the query functions at the
 * end read them.
 */
#include "loading/game_data.h"

#include <algorithm>
#include <cstdlib>

namespace mapvane_internal {

namespace {

// No data of the game chains parents more than a handful deep.
constexpr int kMaxParentDepth = 32;

// Element indices beyond this are refused: no array of a footprint or unit comes
// near it, and a hostile index must not make a loop of billions.
constexpr std::size_t kMaxArrayIndex = 4096;

// At most six digits, so the conversion in childPath cannot overflow. A longer run of digits is
// not refused but counts as a name key.
bool isNumber(const std::string& text) {
    if (text.empty() || text.size() > 6) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The trailing slash in the prefix keeps neighbours apart: erasing "A/1" leaves "A/10" alone. Keys
// are ordered, so everything below the path is one contiguous run. Counts below go too, so an
// element that is defined again numbers its nested arrays from 0; the count of the array it sits
// in stays.
void eraseBelow(MergedRecord& record, const std::string& path) {
    const std::string prefix = path + "/";
    auto it = record.fields.lower_bound(prefix);
    while (it != record.fields.end() && it->first.compare(0, prefix.size(), prefix) == 0) {
        it = record.fields.erase(it);
    }
    for (auto count = record.counts.lower_bound(prefix);
         count != record.counts.end() && count->first.compare(0, prefix.size(), prefix) == 0;) {
        count = record.counts.erase(count);
    }
}

// The path of a child element: its array's path and its key, a new index when the
// element names none.
bool childPath(MergedRecord& record, const std::string& parentPath, const DataElement& child,
               std::string& path) {
    const std::string arrayPath = parentPath.empty() ? child.name : parentPath + "/" + child.name;
    // Counts come along with the parent's record, so a child without an index is appended after
    // inherited elements instead of overwriting them. With a count of 2 it becomes "Name/2" and
    // the count rises to 3.
    std::size_t& count = record.counts[arrayPath];
    const std::string* index = attributeOf(child, "index");
    if (!index) {
        if (count >= kMaxArrayIndex) return false;
        path = arrayPath + "/" + std::to_string(count++);
        return true;
    }
    if (isNumber(*index)) {
        const std::size_t number = std::strtoul(index->c_str(), nullptr, 10);
        if (number >= kMaxArrayIndex) return false;
        // The count is one past the highest index: index 5 in an empty array makes it 6, and the
        // next child without an index lands on 6. A lower index refers to an existing slot and
        // leaves the count alone.
        if (number >= count) count = number + 1;
        path = arrayPath + "/" + std::to_string(number);
        return true;
    }
    // A named key leaves the count as it is, so loops over the count do not visit such elements.
    path = arrayPath + "/" + *index;
    return true;
}

void applyChildren(MergedRecord& record, const DataElement& element, const std::string& path) {
    for (const DataElement& child : element.children) {
        // Tested before each child, so the attributes of the last one admitted may still carry the
        // total past the limit.
        if (record.fields.size() >= kMaxMergedFields) return;
        std::string childAt;
        if (!childPath(record, path, child, childAt)) continue;
        const std::string* removed = attributeOf(child, "removed");
        if (removed && *removed == "1") {
            eraseBelow(record, childAt);
            // The mark is set after the erase, which would otherwise take it away too. It stays so
            // that the slot still reads as removed although the count covers it.
            record.fields[childAt + "/removed"] = "1";
            continue;
        }
        // A later definition of a removed element brings it back, holding just what that
        // definition gives, as its old fields are gone.
        record.fields.erase(childAt + "/removed");
        for (const auto& [name, value] : child.attributes) {
            if (name != "index" && name != "removed") record.fields[childAt + "/" + name] = value;
        }
        applyChildren(record, child, childAt);
    }
}

// The definitions of every package in load order; text records parsed into parsed.
std::vector<const DataElement*> definitionsOf(const GameData& data, const std::string& recordClass,
                                              const std::string& id,
                                              std::deque<DataElement>& parsed) {
    // The pointers may lead into parsed, so the caller must keep it alive as long as it uses them.
    std::vector<const DataElement*> definitions;
    for (const DataPackage* package : data.packages) {
        definitionsIn(*package, recordClass, id, parsed, definitions);
    }
    return definitions;
}

// The class's default records merged, kept in the memo under a class name no record
// has.
const MergedRecord& classDefault(const GameData& data, const std::string& recordClass) {
    const auto key = std::make_pair(recordClass + " default", std::string());
    const auto known = data.merged.find(key);
    if (known != data.merged.end()) return known->second;
    MergedRecord record;
    // The merge copies names and values as strings, so the parsed elements may go when this
    // function returns.
    std::deque<DataElement> parsed;
    for (const DataElement* element : definitionsOf(data, recordClass, "", parsed)) {
        applyChildren(record, *element, "");
    }
    return data.merged.emplace(key, std::move(record)).first->second;
}

// Records nest a handful of levels (record, layer, set, flag).
constexpr std::size_t kMaxTextDepth = 16;

// The element of one line from `start`, without its depth: "name<TAB>key=value...".
DataElement elementOfLine(std::string_view line, std::size_t start) {
    DataElement element;
    std::size_t end = line.find('\t', start);
    element.name =
        std::string(line.substr(start, end == std::string_view::npos ? end : end - start));
    while (end != std::string_view::npos) {
        const std::size_t begin = end + 1;
        end = line.find('\t', begin);
        const std::string_view attribute =
            line.substr(begin, end == std::string_view::npos ? end : end - begin);
        // Split at the first equals sign, so a value may contain more of them. An attribute with
        // nothing after the sign is kept with an empty value.
        const std::size_t equals = attribute.find('=');
        if (equals == std::string_view::npos) continue;
        element.attributes.emplace_back(std::string(attribute.substr(0, equals)),
                                        std::string(attribute.substr(equals + 1)));
    }
    return element;
}

MergedRecord merge(const GameData& data, const std::string& recordClass, const std::string& id,
                   int depth);

// The merged record, from the memo when merged before. While a record is being
// merged its memo entry is an undefined record, so a parent chain that loops back to
// it builds on the class default there instead.
const MergedRecord& mergedOnce(const GameData& data, const std::string& recordClass,
                               const std::string& id, int depth) {
    const auto key = std::make_pair(recordClass, id);
    const auto known = data.merged.find(key);
    if (known != data.merged.end()) return known->second;
    // The entry must exist before the merge starts, since that is what ends a parent loop. The
    // nested merges insert into the same map, so this relies on references that survive insertion.
    MergedRecord& entry = data.merged[key];
    entry = merge(data, recordClass, id, depth);
    return entry;
}

MergedRecord merge(const GameData& data, const std::string& recordClass, const std::string& id,
                   int depth) {
    MergedRecord record;
    // An empty id would fetch the class's default records, so it yields an undefined record
    // instead.
    if (id.empty()) return record;
    std::deque<DataElement> parsed;
    const std::vector<const DataElement*> definitions =
        definitionsOf(data, recordClass, id, parsed);
    if (definitions.empty()) return record;
    const std::string* parent = nullptr;
    for (const DataElement* definition : definitions) {
        // The last definition that names a parent decides; one without the attribute leaves the
        // earlier choice standing.
        if (const std::string* named = attributeOf(*definition, "parent")) parent = named;
    }
    if (parent && !parent->empty() && *parent != id && depth < kMaxParentDepth) {
        record = mergedOnce(data, recordClass, *parent, depth + 1);
    }
    // Reached with no parent, an unknown one, one still being merged, or a chain that is too deep.
    // A defined parent already contains the class default, and applying it again would undo the
    // parent's values.
    if (!record.defined) record = classDefault(data, recordClass);
    record.defined = true;
    for (const DataElement* definition : definitions) applyChildren(record, *definition, "");
    return record;
}

}  // namespace

const std::string* attributeOf(const DataElement& element, const char* name) {
    for (const auto& [key, value] : element.attributes) {
        if (key == name) return &value;
    }
    return nullptr;
}

// The package's element list owns the record, while the lookup tables hold plain pointers that
// stay valid because moving the unique_ptr does not move the element. A record with neither an id
// nor default="1" is dropped.
void addRecord(DataPackage& package, std::unique_ptr<DataElement> record) {
    const std::string* id = attributeOf(*record, "id");
    if (id && !id->empty()) {
        package.records[record->name][*id].push_back(record.get());
    } else {
        const std::string* isDefault = attributeOf(*record, "default");
        if (!isDefault || *isDefault != "1") return;
        package.defaults[record->name].push_back(record.get());
    }
    package.elements.push_back(std::move(record));
}

// Leading spaces give a line's depth. A line is skipped and counted if it is blank, too deep,
// jumps more than one level, starts its name with a tab, or is a second line at depth 0. The
// caller's count is added to, not reset.
DataElement parseTextRecord(std::string_view lines, int& skipped) {
    DataElement record;
    std::vector<DataElement*> open;  // the open element of each depth, record first
    std::size_t at = 0;
    while (at < lines.size()) {
        std::size_t end = lines.find('\n', at);
        if (end == std::string_view::npos) end = lines.size();
        std::string_view line = lines.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t depth = line.find_first_not_of(' ');
        if (depth == std::string_view::npos || depth >= kMaxTextDepth || depth > open.size() ||
            (depth == 0) != open.empty() || line[depth] == '\t') {
            ++skipped;
            continue;
        }
        if (depth == 0) {
            record = elementOfLine(line, 0);
            open.push_back(&record);
            continue;
        }
        // Pointers to shallower elements stay valid: only the deepest open element's
        // children grow.
        open.resize(depth);
        // After lines of depth 0, 1 and 2, open holds three elements. A further line of depth 1
        // cuts it back to the record alone and becomes the record's second child.
        open.back()->children.push_back(elementOfLine(line, depth));
        open.push_back(&open.back()->children.back());
    }
    return record;
}

void definitionsIn(const DataPackage& package, std::string_view recordClass, std::string_view id,
                   std::deque<DataElement>& parsed, std::vector<const DataElement*>& definitions) {
    if (package.text) {
        // The binary search needs the index sorted by class, then id. Records sharing both are
        // adjacent, and their order there is the order in which they are applied.
        const auto first = std::lower_bound(
            package.index.begin(), package.index.end(), std::make_pair(recordClass, id),
            [](const TextRecord& record, const std::pair<std::string_view, std::string_view>& key) {
                return std::make_pair(record.recordClass, record.id) < key;
            });
        const std::string_view text(*package.text);
        for (auto it = first;
             it != package.index.end() && it->recordClass == recordClass && it->id == id; ++it) {
            int skipped = 0;
            // A deque keeps earlier elements in place as it grows, so pointers already handed out
            // stay valid; a vector would break them.
            parsed.push_back(parseTextRecord(text.substr(it->begin, it->end - it->begin), skipped));
            definitions.push_back(&parsed.back());
        }
        return;
    }
    const std::string className(recordClass);
    const std::vector<const DataElement*>* found = nullptr;
    if (id.empty()) {
        const auto defaults = package.defaults.find(className);
        if (defaults != package.defaults.end()) found = &defaults->second;
    } else if (const auto ofClass = package.records.find(className);
               ofClass != package.records.end()) {
        const auto ofId = ofClass->second.find(std::string(id));
        if (ofId != ofClass->second.end()) found = &ofId->second;
    }
    if (found) definitions.insert(definitions.end(), found->begin(), found->end());
}

// An unknown or empty id also gets a memo entry, whose defined flag stays false.
const MergedRecord& mergedRecord(const GameData& data, const std::string& recordClass,
                                 const std::string& id) {
    return mergedOnce(data, recordClass, id, 0);
}

const std::string* fieldOf(const MergedRecord& record, const std::string& path) {
    const auto found = record.fields.find(path);
    return found == record.fields.end() ? nullptr : &found->second;
}

// One past the highest index used, not the number of live elements: removed slots and gaps are
// included, so callers walking the array must expect both.
std::size_t countOf(const MergedRecord& record, const std::string& path) {
    const auto found = record.counts.find(path);
    return found == record.counts.end() ? 0 : found->second;
}

bool isRemoved(const MergedRecord& record, const std::string& path, std::size_t index) {
    return fieldOf(record, path + "/" + std::to_string(index) + "/removed") != nullptr;
}

const std::string* lastValueOf(const MergedRecord& record, const std::string& path) {
    // Counts down without the unsigned index wrapping. With a count of 3, slot 2 removed and slot
    // 1 lacking a value, the answer is the value of slot 0.
    for (std::size_t index = countOf(record, path); index-- > 0;) {
        if (isRemoved(record, path, index)) continue;
        if (const std::string* value =
                fieldOf(record, path + "/" + std::to_string(index) + "/value"))
            return value;
    }
    return nullptr;
}

}  // namespace mapvane_internal
