// Writing an output file so that a failed write never loses the file it replaces:
// the bytes go to a fresh temporary file beside the target (a unique dot-name made
// with O_EXCL), every write is checked, a durable target is flushed to the disk
// (fsync) before the temporary is renamed over the target, and on any failure the
// temporary is removed and the old file stays as it was. The rename replaces a
// target that is a symbolic link by the file itself: a link is never followed.
//
// The new file gets the mode a newly created file gets (0666 less the umask), or the
// permission bits of the regular file it replaces; a file the caller may not write
// is refused as before ("Permission denied"), not replaced.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <string>

namespace mapvane_internal {

// Where a file goes: a name in a folder reached through an open descriptor, so that
// a folder renamed or swapped for a link meanwhile does not send the file elsewhere.
// With AT_FDCWD the name is any path, relative to the working directory or absolute.
struct FileTarget {
    int folder = AT_FDCWD;
    std::string name;
    // Flushed to the disk before the rename: a crash of the system right after the
    // write then finds the new file or the old one, never an empty one. Off for
    // files written into a fresh folder that replace nothing.
    bool durable = true;
};

FileTarget fileAtPath(const std::string& path);

// A temporary file being written beside its target. It is removed when it goes
// out of scope uncommitted, so an early return leaves nothing behind.
struct PendingFile {
    FileTarget target;
    std::string temporaryName;  // relative to target.folder, as target.name is
    int fd = -1;                // open while writing

    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();
};

// Creates the temporary; false with the reason (strerror's words).
bool beginFile(const FileTarget& target, PendingFile& pending, std::string& error);
// Writes all of the bytes, retrying short writes; false with the reason.
bool writeBytes(PendingFile& pending, const void* data, std::size_t size, std::string& error);
// Flushes (durable targets), closes and renames the temporary over the target;
// false with the reason, the temporary removed and the old file intact.
bool commitFile(PendingFile& pending, std::string& error);
// Closes and removes the temporary; nothing when there is none.
void abandonFile(PendingFile& pending);

// The whole file at once: begin, write, commit.
bool replaceFile(const FileTarget& target, const std::string& bytes, std::string& error);

}  // namespace mapvane_internal
