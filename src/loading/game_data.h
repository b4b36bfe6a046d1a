// The game's data records (footprints, doodad actors, units, resource behaviours) as
// the game merges them: packages in load order (the mods a map depends on, then the
// map's own data files), each record of a class and id patching the one before it,
// a record with a parent built on its parent's merged record, one with none on its
// class's default record.
//
// Merging follows the game's data files element by element. An element with an
// index attribute addresses that element of its array (a number, or a name such as
// "Place" or "NoBuild"); one without appends a new element; removed="1" takes the
// addressed element away. Every other attribute sets a field of the element. A
// single-valued field such as an actor's Footprint is read as the last element of
// its array, so a patch that writes it again replaces it.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mapvane_internal {

// One element of a data file, as written: name, attributes in order, children.
struct DataElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<DataElement> children;
};

// The attribute's value, null when the element lacks it.
const std::string* attributeOf(const DataElement& element, const char* name);

// Where one record of table text lies (game_data_table.h): its class and id (empty
// for a class default), and its lines, parsed only when a merge asks for it.
struct TextRecord {
    std::string_view recordClass;
    std::string_view id;
    std::size_t begin = 0;  // offset of its first line in the text
    std::size_t end = 0;    // offset just past its last line
};

// The records of one package, kept one of two ways: as parsed elements (a map's own
// data files: class name -> id -> definitions in file order, and per class the id-less
// default records; pointers lead into `elements`), or as the lines of a table's text
// with an index sorted by class and id, each record parsed when a merge asks for it,
// so that loading a map reads only the records its objects need.
struct DataPackage {
    std::string name;  // "mods/void.sc2mod", or "map" for a map's own data
    std::vector<std::unique_ptr<DataElement>> elements;
    std::map<std::string, std::map<std::string, std::vector<const DataElement*>>> records;
    std::map<std::string, std::vector<const DataElement*>> defaults;
    const std::string* text = nullptr;  // not owned; null for parsed elements
    std::vector<TextRecord> index;      // sorted by class, then id; file order within
};

// Files each record under its class and id (or its class's defaults); the element
// lives on in package.elements.
void addRecord(DataPackage& package, std::unique_ptr<DataElement> record);

// The element of one record's table lines, its children by their depth in leading
// spaces; lines that break the form are skipped, counted in skipped.
DataElement parseTextRecord(std::string_view lines, int& skipped);

// The definitions of a class and id in one package, in file order, appended to
// definitions; an empty id asks for the class's default records. Records of table
// text are parsed into `parsed`, whose elements never move.
void definitionsIn(const DataPackage& package, std::string_view recordClass, std::string_view id,
                   std::deque<DataElement>& parsed, std::vector<const DataElement*>& definitions);

// A merged record: every field by its path ("Layers/Place/Sets/0/Character"), and
// the element count of every array path ("Layers/Place/Rows").
struct MergedRecord {
    bool defined = false;  // some package defines the id
    std::map<std::string, std::string> fields;
    std::map<std::string, std::size_t> counts;
};

// The packages a map's records come from, earliest first; not owned. Each record is
// merged once, on first asking, so one GameData serves one thread.
struct GameData {
    std::vector<const DataPackage*> packages;
    // (class, id) -> merged record
    mutable std::map<std::pair<std::string, std::string>, MergedRecord> merged;
};

// The merged record of a class and id; `defined` false when no package has it.
// Parent chains deeper than a few dozen records, or looping, are cut there, and a
// record keeps at most kMaxMergedFields fields (no record of the game's has a tenth
// of that), so that a map's own data of any size merges in bounded time. The record
// lives in data's memo as long as data does.
constexpr std::size_t kMaxMergedFields = 4096;
const MergedRecord& mergedRecord(const GameData& data, const std::string& recordClass,
                                 const std::string& id);

// The field at path, null when not set.
const std::string* fieldOf(const MergedRecord& record, const std::string& path);

// The number of elements of the array at path (removed ones included).
std::size_t countOf(const MergedRecord& record, const std::string& path);

// Whether element `index` of the array at path was removed.
bool isRemoved(const MergedRecord& record, const std::string& path, std::size_t index);

// The last element's `value` of a single-valued field ("Footprint"); null when unset.
const std::string* lastValueOf(const MergedRecord& record, const std::string& path);

}  // namespace mapvane_internal
