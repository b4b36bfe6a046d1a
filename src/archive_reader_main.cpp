// mapvane-archive-reader ARCHIVE NAME...: reads the named internal files of a map
// archive and writes them to standard output in the framed form the loading
// process expects (loading/map_file_frames.h). It runs apart from the program that
// asked, under limits of its own, so that a crafted archive that crashes the
// archive library, or makes it allocate without end, ends only this process.
//
// Exit status: 0 every file was written; 1 the archive did not open; 2 wrong use;
// 3 the archive header was refused; 4 the output could not be written.
#include <unistd.h>

#include <cerrno>
#include <string>

#include "loading/archive_reader_process.h"
#include "loading/map_file_frames.h"
#include "loading/mpq_files.h"
#include "loading/mpq_header_check.h"

namespace {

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

// One file at a time, so that at most one file's bytes are held.
bool writeFiles(HANDLE archive, int count, char** names) {
    if (!writeText(framesMagic())) return false;
    for (int i = 0; i < count; ++i) {
        const MapFile file = readMpqFile(archive, names[i]);
        if (!writeText(fileFrameHead(names[i], file)) ||
            !writeAll(file.bytes.data(), file.bytes.size())) {
            return false;
        }
    }
    return writeText(framesEnd());
}

}  // namespace

int main(int argc, char** argv) {
    applyArchiveReaderLimits();
    if (argc < 2) return 2;
    const std::string path = argv[1];
    if (!mpqFileHeaderIsSound(path)) return 3;
    HANDLE archive = nullptr;
    if (!SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &archive)) return 1;
    const bool written = writeFiles(archive, argc - 2, argv + 2);
    SFileCloseArchive(archive);
    return written ? 0 : 4;
}
