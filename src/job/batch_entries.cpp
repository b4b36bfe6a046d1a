/*
 * Turns batch entries into one flat list of map paths. Each entry is resolved by what is on the
 * disk: a map in folder form stands for itself, another folder is walked, and a file counts by its
 * name. The lists are joined in entry order, and a path whose resolved form was met before is
 * dropped.
 */
#include "job/batch_entries.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "config/configuration.h"
#include "job/map_path.h"
#include "loading/map_folder.h"
#include "model/log.h"

namespace mapvane_internal {

namespace fs = std::filesystem;

namespace {

// Looks at the name alone, so a folder can pass too; the folder walks below test the type as well.
bool isMapName(const fs::path& path) { return hasMapExtension(path.filename().string()); }

// A folder ending in ".SC2Map" (in any letter case) is one map in folder form, not a
// folder to search.
bool isFolderMap(const fs::path& path, std::error_code& failure) {
    failure.clear();
    return isMapFolder(withoutTrailingSlashes(path.string()));
}

// The maps directly inside a folder, or in it and every folder below, sorted.
std::vector<fs::path> mapsInFolder(const fs::path& folder, bool recursive) {
    std::vector<fs::path> found;
    std::error_code failure;
    const auto options = fs::directory_options::skip_permission_denied;
    if (recursive) {
        fs::recursive_directory_iterator walk(folder, options, failure);
        // An error while stepping ends the walk. The maps found so far are kept, and the warning
        // below says that the list may be incomplete.
        for (; !failure && walk != fs::recursive_directory_iterator(); walk.increment(failure)) {
            const fs::path& path = walk->path();
            std::error_code typeFailure;
            if (isFolderMap(path, typeFailure)) {
                found.push_back(path);
                // Without this the walk would go on into the map's own folder and could list files
                // inside it as maps.
                walk.disable_recursion_pending();
            } else if (isMapName(path) && fs::is_regular_file(path, typeFailure)) {
                found.push_back(path);
            }
        }
    } else {
        fs::directory_iterator walk(folder, options, failure);
        for (; !failure && walk != fs::directory_iterator(); walk.increment(failure)) {
            const fs::path& path = walk->path();
            std::error_code typeFailure;
            if (isMapName(path) &&
                (fs::is_regular_file(path, typeFailure) || isFolderMap(path, typeFailure))) {
                found.push_back(path);
            }
        }
    }
    if (failure)
        logWarning("Could not read all of the folder %s: %s.\n", folder.c_str(),
                   failure.message().c_str());
    // Directory iteration has no defined order; sorting gives the same list on each run.
    std::sort(found.begin(), found.end());
    return found;
}

// The maps one entry names, in their order; a warning when it names none.
std::vector<fs::path> mapsOfEntry(const BatchEntry& entry) {
    const fs::path path(entry.path);
    std::error_code failure;
    // Follows links, so a link to a map or folder is treated like what it points to.
    const fs::file_status status = fs::status(path, failure);
    if (!fs::exists(status)) {
        logWarning("The entry %s names no file or folder, skipping it.\n", entry.path.c_str());
        return {};
    }
    // Has to come before the folder test: a map in folder form is a directory as well and would be
    // searched instead of taken.
    if (isFolderMap(path, failure)) return {fs::path(withoutTrailingSlashes(entry.path))};
    if (fs::is_directory(status)) {
        std::vector<fs::path> maps = mapsInFolder(path, entry.recursive);
        if (maps.empty()) logWarning("The folder %s holds no map files.\n", entry.path.c_str());
        return maps;
    }
    if (!isMapName(path)) {
        logWarning("The entry %s is not a map file (.SC2Map or .s2ma), skipping it.\n",
                   entry.path.c_str());
        return {};
    }
    return {path};
}

// The same map under any spelling of its path: "./a.SC2Map", "x/../a.SC2Map", a link.
std::string identityOf(const fs::path& path) {
    // Resolves links and dots through the file system. When that fails, the path is only made
    // absolute and tidied as text, which does not see through links.
    std::error_code failure;
    const fs::path canonical = fs::canonical(path, failure);
    return failure ? fs::absolute(path).lexically_normal().string() : canonical.string();
}

}  // namespace

std::vector<BatchEntry> configuredBatchEntries() {
    std::vector<BatchEntry> entries;
    const Configuration& settings = *startUpSettings();
    for (const std::string& entry : settings.toAnalyze) entries.push_back({entry, false});
    for (const std::string& entry : settings.toAnalyzeR) entries.push_back({entry, true});
    return entries;
}

std::vector<BatchEntry> commandLineBatchEntries(const std::vector<std::string>& operands) {
    std::vector<BatchEntry> entries;
    for (const std::string& operand : operands) entries.push_back({operand, false});
    return entries;
}

std::vector<std::string> collectBatchMaps(const std::vector<BatchEntry>& entries) {
    const CollapsedWarnings collapsed;  // a list of 600,000 missing entries says twenty
    std::vector<std::string> maps;
    std::set<std::string> seen;
    for (const BatchEntry& entry : entries) {
        for (const fs::path& map : mapsOfEntry(entry)) {
            // The resolved form serves for comparison only, and the list keeps the path as first
            // spelled. Entries "a.SC2Map" and "./a.SC2Map" leave just "a.SC2Map".
            if (seen.insert(identityOf(map)).second) maps.push_back(map.string());
        }
    }
    return maps;
}

}  // namespace mapvane_internal
