/*
 * Reads named files out of an MPQ archive through StormLib, either into a MapFiles in memory or as
 * frames on standard output. Both ways open the archive read-only, fetch each file with
 * readMpqFile and close the archive before returning. A file that cannot be read does not stop the
 * others.
 */
#include "loading/mpq_files.h"

#include <unistd.h>

#include <cerrno>

#include "loading/map_file_frames.h"

namespace mapvane_internal {

namespace {

MapFile readOpenFile(HANDLE file) {
    MapFile result;
    const DWORD size = SFileGetFileSize(file, nullptr);
    // The size is checked before the buffer is allocated, so a huge stated size costs no memory.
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
    // Reached only after a full read, so a partly filled buffer never gets into the result.
    result.bytes.swap(buffer);
    return result;
}

// write may take only part of the bytes, so the loop goes on from where it stopped. An interrupted
// call is repeated; a return of 0 counts as failure, which keeps the loop from spinning.
bool writeAll(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(STDOUT_FILENO, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool writeText(const std::string& text) { return writeAll(text.data(), text.size()); }

bool writeFrames(HANDLE archive, int count, char** names) {
    if (!writeText(framesMagic())) return false;
    for (int i = 0; i < count; ++i) {
        const MapFile file = readMpqFile(archive, names[i]);
        // A file without bytes still gets its head, so each name has a frame, in the order asked.
        if (!writeText(fileFrameHead(names[i], file)) ||
            !writeAll(file.bytes.data(), file.bytes.size())) {
            return false;
        }
    }
    // Written only once all frames are out; after a failed write the end mark is missing.
    return writeText(framesEnd());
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

int writeMpqFilesFramed(const std::string& path, int count, char** names) {
    HANDLE archive = nullptr;
    if (!SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &archive)) return 1;
    const bool written = writeFrames(archive, count, names);
    SFileCloseArchive(archive);
    return written ? 0 : 4;
}

}  // namespace mapvane_internal
