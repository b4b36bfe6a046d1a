#include "job/map_path.h"

#include <strings.h>

#include <cstring>

namespace {

bool endsWithAnyCase(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length &&
           strncasecmp(text.c_str() + text.size() - length, suffix, length) == 0;
}

}  // namespace

std::string withoutTrailingSlashes(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    return trimmed;
}

bool hasMapExtension(const std::string& path) {
    return endsWithAnyCase(path, ".s2ma") || endsWithAnyCase(path, ".SC2Map");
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
