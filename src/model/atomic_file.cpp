/*
 * Replaces a file by way of a temporary beside it, so that the target's name leads to the old
 * content or the complete new one. The order is beginFile, writeBytes as often as needed, then
 * commitFile. PendingFile carries the state between them: an open fd and a non-empty temporaryName
 * are what abandonFile still has to undo. The destructor calls abandonFile too, so a caller may
 * return after any failure.
 */
#include "model/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace mapvane_internal {

namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, as fopen and ofstream create
constexpr std::size_t kKeptNameBytes = 64;
constexpr int kNameAttempts = 16;

std::string errorText(int error) { return std::strerror(error); }

// "dir/.name.tmp-<16 hex digits>": beside the target, hidden, short enough for any
// file name the target may have.
std::string temporaryNameFor(const std::string& name, std::random_device& random) {
    // "out/a.json" splits into "out/" and "a.json" and gives "out/.a.json.tmp-" plus the digits.
    // Staying in the same folder matters because a rename cannot cross file systems.
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    const std::string base = name.substr(slash == std::string::npos ? 0 : slash + 1);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp-%08x%08x", random(), random());
    // The last component is at most 1 + 64 + 21 = 86 bytes, however long the target's name is.
    return folder + "." + base.substr(0, kKeptNameBytes) + suffix;
}

// What the target is now: the permission bits of a regular file to keep, or the
// reason it may not be replaced. A missing target or a link is simply replaced.
bool modeToKeep(const FileTarget& target, mode_t& mode, bool& keep, std::string& error) {
    keep = false;
    struct stat status {};
    // Any failure counts as nothing to keep; if the folder itself cannot be reached, creating the
    // temporary reports it.
    if (fstatat(target.folder, target.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return true;
    }
    if (S_ISDIR(status.st_mode)) {
        error = errorText(EISDIR);
        return false;
    }
    if (!S_ISREG(status.st_mode)) return true;
    // A rename needs write permission on the folder, not on the file, so without this check a
    // read-only file would be replaced. AT_EACCESS tests the effective ids, as opening the file
    // would.
    if (faccessat(target.folder, target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        error = errorText(errno);
        return false;
    }
    mode = status.st_mode & 07777;
    keep = true;
    return true;
}

}  // namespace

FileTarget fileAtPath(const std::string& path) { return FileTarget{AT_FDCWD, path, true}; }

PendingFile::~PendingFile() { abandonFile(*this); }

bool beginFile(const FileTarget& target, PendingFile& pending, std::string& error) {
    // A PendingFile used before gives up its old temporary first, so neither descriptor nor file
    // leaks.
    abandonFile(pending);
    mode_t mode = 0;
    bool keepMode = false;
    if (target.name.empty()) {
        error = errorText(ENOENT);
        return false;
    }
    if (!modeToKeep(target, mode, keepMode, error)) return false;
    std::random_device random;
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryNameFor(target.name, random);
        const int fd = openat(target.folder, name.c_str(), flags, kNewFileMode);
        // The name is taken, so another random one is tried; any other error is final.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = errorText(errno);
            return false;
        }
        // Recorded before fchmod, so that abandonFile can find the file if that call fails.
        pending.target = target;
        pending.temporaryName = name;
        pending.fd = fd;
        // The mode given to openat is cut by the umask: 0664 under umask 022 would become 0644.
        // fchmod sets the bits exactly.
        if (keepMode && fchmod(fd, mode) != 0) {
            error = errorText(errno);
            abandonFile(pending);
            return false;
        }
        return true;
    }
    error = errorText(EEXIST);
    return false;
}

bool writeBytes(PendingFile& pending, const void* data, std::size_t size, std::string& error) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = write(pending.fd, bytes + done, size - done);
        // Interrupted before anything was written, so the same range is tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A return of 0 does not set errno, so it gets its own words.
            error = written < 0 ? errorText(errno) : "nothing could be written";
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool commitFile(PendingFile& pending, std::string& error) {
    if (pending.fd < 0) {
        error = errorText(EBADF);
        return false;
    }
    // Must come before the rename, or a crash could leave the new name on data that never reached
    // the disk.
    if (pending.target.durable && fsync(pending.fd) != 0) {
        error = errorText(errno);
        abandonFile(pending);
        return false;
    }
    const int fd = pending.fd;
    // Cleared before close, so that abandonFile below cannot close the number a second time, when
    // it may already belong to another file.
    pending.fd = -1;
    // A failed close can be the first word of a failed write (a network file system).
    bool placed = close(fd) == 0;
    placed = placed && renameat(pending.target.folder, pending.temporaryName.c_str(),
                                pending.target.folder, pending.target.name.c_str()) == 0;
    if (!placed) {
        // Read before abandonFile, whose own calls may change errno.
        error = errorText(errno);
        abandonFile(pending);
        return false;
    }
    // The temporary has become the target; an empty name leaves the destructor nothing to remove.
    pending.temporaryName.clear();
    return true;
}

// Both fields are reset, so a repeated call does nothing.
void abandonFile(PendingFile& pending) {
    if (pending.fd >= 0) close(pending.fd);
    pending.fd = -1;
    if (!pending.temporaryName.empty()) {
        unlinkat(pending.target.folder, pending.temporaryName.c_str(), 0);
    }
    pending.temporaryName.clear();
}

bool replaceFile(const FileTarget& target, const std::string& bytes, std::string& error) {
    PendingFile pending;
    // Stops at the first step that fails; after a failed write, the destructor of pending removes
    // the temporary.
    return beginFile(target, pending, error) &&
           writeBytes(pending, bytes.data(), bytes.size(), error) && commitFile(pending, error);
}

}  // namespace mapvane_internal
