// Test and benchmark programs are built away from mapvane, so loading would not find
// the archive reader beside them; this names the one just built, unless the caller
// named one.
#include <cstdlib>

#include "loading/archive_reader_process.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

const bool kArchiveReaderNamed = [] {
    setenv(kArchiveReaderVariable, MAPVANE_ARCHIVE_READER_PATH, 0);
    return true;
}();

}  // namespace
