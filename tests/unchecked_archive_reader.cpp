// The archive reader without its header check, so that tests can show that the
// isolation alone contains the archive library's own faults on crafted headers.
#include "loading/archive_reader_process.h"
#include "loading/mpq_files.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

int main(int argc, char** argv) {
    applyArchiveReaderLimits();
    if (argc < 2) return 2;
    return writeMpqFilesFramed(argv[1], argc - 2, argv + 2);
}
