// mapvane-archive-reader ARCHIVE NAME...: reads the named internal files of a map
// archive and writes them to standard output in the framed form the loading
// process expects (loading/map_file_frames.h). It runs apart from the program that
// asked, under limits of its own, so that a crafted archive that crashes the
// archive library, or makes it allocate without end, ends only this process.
//
// Exit status: 0 every file was written; 1 the archive did not open; 2 wrong use;
// 3 the archive header was refused; 4 the output could not be written.
#include <cstdio>
#include <string>

#include "loading/archive_reader_process.h"
#include "loading/mpq_files.h"
#include "loading/mpq_header_check.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

int main(int argc, char** argv) {
    applyArchiveReaderLimits();
    if (argc < 2) {
        std::fputs(
            "usage: mapvane-archive-reader ARCHIVE NAME...\n"
            "A helper of mapvane, which starts it to read map archives.\n",
            stderr);
        return 2;
    }
    const std::string path = argv[1];
    if (!mpqFileHeaderIsSound(path)) return 3;
    return writeMpqFilesFramed(path, argc - 2, argv + 2);
}
