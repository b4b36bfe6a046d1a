#include "loading/mpq_files.h"

namespace {

MapFile readOpenFile(HANDLE file) {
    MapFile result;
    const DWORD size = SFileGetFileSize(file, nullptr);
    if (size == SFILE_INVALID_SIZE || size == 0 || size > kMaxArchiveFileSize) {
        result.state = MapFileState::EmptyOrInvalid;
        return result;
    }
    std::vector<std::uint8_t> buffer(size);
    DWORD bytesRead = 0;
    if (!SFileReadFile(file, buffer.data(), size, &bytesRead, nullptr)) {
        result.state = MapFileState::ReadFailed;
        return result;
    }
    if (bytesRead < size) {
        result.state = MapFileState::ReadShort;
        return result;
    }
    result.state = MapFileState::Present;
    result.bytes.swap(buffer);
    return result;
}

}  // namespace

MapFile readMpqFile(HANDLE archive, const std::string& name) {
    HANDLE file = nullptr;
    if (!SFileOpenFileEx(archive, name.c_str(), 0, &file)) return MapFile{};
    MapFile result = readOpenFile(file);
    SFileCloseFile(file);
    return result;
}

bool readMpqArchive(const std::string& path, const std::vector<std::string>& names,
                    MapFiles& files) {
    HANDLE archive = nullptr;
    if (!SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &archive)) return false;
    for (const std::string& name : names) files.files[name] = readMpqFile(archive, name);
    SFileCloseArchive(archive);
    return true;
}
