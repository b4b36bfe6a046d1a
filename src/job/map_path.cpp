#include "job/map_path.h"

#include <cstring>

namespace {

bool endsWith(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

}  // namespace

bool hasMapExtension(const std::string& path) {
    return endsWith(path, ".s2ma") || endsWith(path, ".SC2Map");
}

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
