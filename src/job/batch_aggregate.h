// The batch's aggregate file, written record by record as the maps are placed. A
// record is written whole or not at all: when a write fails (a full disk, a file
// size limit) the file is cut back to its last whole record, so a reader never
// meets a torn one.
#pragma once

#include <sys/types.h>

#include <string>

namespace mapvane_internal {

struct AggregateFile {
    int fd = -1;
    off_t length = 0;  // bytes of whole records written
    std::string path;  // as shown in messages
};

// Creates the file `name` in the folder open at `folder` afresh with its header
// record; `path` is how messages name it. A symbolic link of that name is replaced
// (with a warning), never followed. False with the reason.
bool openAggregateFile(AggregateFile& file, int folder, const std::string& name,
                       const std::string& path, const std::string& header, std::string& reason);

// Appends one record (its CR LF included); false with the reason, the file as before.
bool appendAggregateRecord(AggregateFile& file, const std::string& record, std::string& reason);

void closeAggregateFile(AggregateFile& file);

}  // namespace mapvane_internal
