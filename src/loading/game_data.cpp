#include "loading/game_data.h"

#include <cstdlib>

namespace {

// No data of the game chains parents more than a handful deep.
constexpr int kMaxParentDepth = 32;

// Element indices beyond this are refused: no array of a footprint or unit comes
// near it, and a hostile index must not make a loop of billions.
constexpr std::size_t kMaxArrayIndex = 4096;

bool isNumber(const std::string& text) {
    if (text.empty() || text.size() > 6) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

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
        if (number >= count) count = number + 1;
        path = arrayPath + "/" + std::to_string(number);
        return true;
    }
    path = arrayPath + "/" + *index;
    return true;
}

void applyChildren(MergedRecord& record, const DataElement& element, const std::string& path) {
    for (const DataElement& child : element.children) {
        std::string childAt;
        if (!childPath(record, path, child, childAt)) continue;
        const std::string* removed = attributeOf(child, "removed");
        if (removed && *removed == "1") {
            eraseBelow(record, childAt);
            record.fields[childAt + "/removed"] = "1";
            continue;
        }
        record.fields.erase(childAt + "/removed");
        for (const auto& [name, value] : child.attributes) {
            if (name != "index" && name != "removed") record.fields[childAt + "/" + name] = value;
        }
        applyChildren(record, child, childAt);
    }
}

std::vector<const DataElement*> definitionsOf(const GameData& data, const std::string& recordClass,
                                              const std::string& id) {
    std::vector<const DataElement*> definitions;
    for (const DataPackage* package : data.packages) {
        const auto ofClass = package->records.find(recordClass);
        if (ofClass == package->records.end()) continue;
        const auto ofId = ofClass->second.find(id);
        if (ofId == ofClass->second.end()) continue;
        definitions.insert(definitions.end(), ofId->second.begin(), ofId->second.end());
    }
    return definitions;
}

void applyDefaults(const GameData& data, const std::string& recordClass, MergedRecord& record) {
    for (const DataPackage* package : data.packages) {
        const auto defaults = package->defaults.find(recordClass);
        if (defaults == package->defaults.end()) continue;
        for (const DataElement* element : defaults->second) applyChildren(record, *element, "");
    }
}

MergedRecord merge(const GameData& data, const std::string& recordClass, const std::string& id,
                   int depth) {
    MergedRecord record;
    const std::vector<const DataElement*> definitions = definitionsOf(data, recordClass, id);
    if (definitions.empty()) return record;
    const std::string* parent = nullptr;
    for (const DataElement* definition : definitions) {
        if (const std::string* named = attributeOf(*definition, "parent")) parent = named;
    }
    if (parent && !parent->empty() && *parent != id && depth < kMaxParentDepth) {
        record = merge(data, recordClass, *parent, depth + 1);
    }
    if (!record.defined) {
        record = MergedRecord{};
        applyDefaults(data, recordClass, record);
    }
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

MergedRecord mergedRecord(const GameData& data, const std::string& recordClass,
                          const std::string& id) {
    return merge(data, recordClass, id, 0);
}

const std::string* fieldOf(const MergedRecord& record, const std::string& path) {
    const auto found = record.fields.find(path);
    return found == record.fields.end() ? nullptr : &found->second;
}

std::size_t countOf(const MergedRecord& record, const std::string& path) {
    const auto found = record.counts.find(path);
    return found == record.counts.end() ? 0 : found->second;
}

bool isRemoved(const MergedRecord& record, const std::string& path, std::size_t index) {
    return fieldOf(record, path + "/" + std::to_string(index) + "/removed") != nullptr;
}

const std::string* lastValueOf(const MergedRecord& record, const std::string& path) {
    for (std::size_t index = countOf(record, path); index-- > 0;) {
        if (isRemoved(record, path, index)) continue;
        if (const std::string* value = fieldOf(record, path + "/" + std::to_string(index) + "/value"))
            return value;
    }
    return nullptr;
}
