/*
 * Checks and takes apart the paths by which maps are named. mapPathRefusal answers with an empty
 * string when the path may go on to loading, and otherwise with a complete message. The checks go
 * by existence, kind and name; file contents are not read here.
 */
#include "job/map_path.h"

#include <strings.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "loading/map_folder.h"

namespace mapvane_internal {

namespace {

bool endsWithAnyCase(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length &&
           strncasecmp(text.c_str() + text.size() - length, suffix, length) == 0;
}

}  // namespace

// Stops at one character, so "/" remains the root, while "a.SC2Map//" becomes "a.SC2Map".
std::string withoutTrailingSlashes(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    return trimmed;
}

bool hasMapExtension(const std::string& path) {
    return endsWithAnyCase(path, ".s2ma") || endsWithAnyCase(path, ".SC2Map");
}

std::string mapPathRefusal(const std::string& path) {
    namespace fs = std::filesystem;
    // Named as the load's own messages name a map: by its file name.
    const std::string name = fs::path(path).filename().string();
    // The file name is empty when the path ends in a slash, and then the message shows the whole
    // path.
    const std::string prefix = "Could not open map " + (name.empty() ? path : name) + ": ";
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Tested before the general error, because a missing path can set error as well and would then
    // get the system's wording.
    if (status.type() == fs::file_type::not_found) return prefix + "no such file";
    if (error) return prefix + error.message();
    if (fs::is_directory(status)) {
        if (isMapFolder(path)) return "";
        return prefix + "a folder, not a folder map (a folder map's name ends in .SC2Map)";
    }
    if (hasMapExtension(path)) return "";
    const std::string extension = fs::path(path).extension().string();
    return prefix + "not a map file (" +
           (extension.empty() ? std::string("no extension") : "extension " + extension) +
           "; a map is a .SC2Map or .s2ma file)";
}

// "maps/Foo.SC2Map" splits into the directory "maps/", the base name "Foo" and the file name
// "Foo.SC2Map". The directory keeps its slash, so directory plus file name gives the path back.
// Only the last dot counts: "a.b.SC2Map" has the base name "a.b".
SplitPath splitMapPath(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    SplitPath split;
    split.directory = path.substr(0, nameStart);
    split.baseName = path.substr(nameStart, dot - nameStart);
    split.fileName = split.baseName + path.substr(dot);
    return split;
}

}  // namespace mapvane_internal
