// Which maps a batch analyses: the entries of to-analyze.txt, or the maps and folders
// of the command line, turned into one list of map paths in a stable order.
//
// An entry names a map (a file ending in ".s2ma" or ".SC2Map", or a folder ending in
// ".SC2Map", which holds one map in folder form and is never searched) or a folder
// whose maps are taken; a recursive entry searches its folder and every folder below.
// Maps are listed in entry order, the maps of one folder by sorted path; a map met
// again (under any spelling of its path) is listed once, where first met.
#pragma once

#include <string>
#include <vector>

namespace mapvane_internal {

struct BatchEntry {
    std::string path;  // relative entries are relative to the working directory
    bool recursive = false;
};

// The entries of to-analyze.txt as read into startUpSettings(): its plain entries in
// file order, then its "r " entries in file order.
std::vector<BatchEntry> configuredBatchEntries();

// Command-line operands: each a map or a folder taken without recursion.
std::vector<BatchEntry> commandLineBatchEntries(const std::vector<std::string>& operands);

// The maps the entries name. An entry that names nothing, or a file that is not a
// map, is reported with a warning naming the entry, and the others go on; past
// twenty warnings of one kind, one line says how many more were left out.
std::vector<std::string> collectBatchMaps(const std::vector<BatchEntry>& entries);

}  // namespace mapvane_internal
