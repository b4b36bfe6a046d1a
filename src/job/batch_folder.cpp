/*
 * Looks after the output folder of a batch, from creating and probing it to placing each map's
 * files. Locking opens the folder once, and later steps name things relative to that descriptor,
 * so they keep working in the same folder even if its path is renamed. A map's files are written
 * to a work folder first, then renamed one by one into the folder with the map's name, and the
 * emptied work folder is removed. The names given out are remembered, so two maps of a batch do
 * not share a folder.
 */
#include "job/batch_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "config/configuration.h"
#include "model/log.h"

namespace mapvane_internal {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultOutputFolder = "output";
constexpr const char* kProbeFileName = ".mapvane-write-check";
constexpr const char* kWorkFolderPrefix = ".work-";
constexpr std::size_t kCommonLongestFileName = 255;

// One path component that stays inside its folder.
bool isSafeComponent(const std::string& name) {
    // The backslash is refused along with the slash. A zero byte would end the name early once it
    // is passed on as a C string.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string errorText(int error) { return std::strerror(error); }

// A fresh file, never one reached through a link, with a line in it.
bool probeWriting(const fs::path& probe, std::string& reason) {
    // A leftover of the same name would make the exclusive open fail.
    unlink(probe.c_str());
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool written = fd >= 0 && write(fd, "check\n", 6) == 6;
    // Saved at once, because the close and the unlink below may change errno.
    int error = errno;
    // Some file systems report a failed write only on close, so a failure here undoes the success.
    if (fd >= 0 && close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    unlink(probe.c_str());
    if (!written) reason = "cannot write files in it: " + errorText(error);
    return written;
}

// The process number the holder wrote into the lock file, or "" when unreadable.
std::string lockHolder(int fd) {
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return "";
    std::string holder(text, static_cast<std::size_t>(got));
    holder = holder.substr(0, holder.find('\n'));
    // Anything but digits gives an empty string, and the message then names no process.
    return holder.find_first_not_of("0123456789") == std::string::npos ? holder : "";
}

// Device and inode together identify a file. A link under that name is compared as itself, so it
// does not count as the file it points to.
bool sameFile(int fd, int folder, const char* name) {
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

int openFolderAt(int folder, const std::string& name) {
    return openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names in the folder open at fd, but "." and ".."; fd stays open. False when
// it cannot be read to its end.
bool namesIn(int fd, std::vector<std::string>& names) {
    // closedir also closes the descriptor it was given, so the listing gets a copy and the
    // caller's stays open.
    const int listed = dup(fd);
    DIR* listing = listed < 0 ? nullptr : fdopendir(listed);
    if (!listing) {
        if (listed >= 0) close(listed);
        return false;
    }
    // The copy shares its read position with fd, so an earlier listing would leave this one
    // starting at the end.
    rewinddir(listing);
    // readdir returns null both at the end and on an error; only errno tells them apart, so it has
    // to be zero beforehand.
    errno = 0;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    const bool complete = errno == 0;
    closedir(listing);
    return complete;
}

// Removes name in folder and, when it is a folder, all it holds; a link is removed,
// never followed. False when something stayed.
bool removeTreeAt(int folder, const std::string& name) {
    // Unlinking comes first because it removes files and links without opening them. On a folder
    // it fails with EISDIR or EPERM, which leads on to the recursive part; a name that is already
    // gone counts as removed.
    if (unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT) return true;
    if (errno != EISDIR && errno != EPERM) return false;
    const int inner = openFolderAt(folder, name);
    if (inner < 0) return false;
    std::vector<std::string> names;
    bool removed = namesIn(inner, names);
    // The call stands before `&& removed` so that one entry that cannot be removed does not keep
    // the others from being tried.
    for (const std::string& entry : names) removed = removeTreeAt(inner, entry) && removed;
    close(inner);
    return unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 && removed;
}

std::string shownPath(const OpenFolder& folder, const std::string& name) {
    return (fs::path(folder.path) / name).string();
}

// The bare prefix is not enough: ".work-12" matches, ".work-" does not.
bool isWorkFolderName(const std::string& name) {
    return name.rfind(kWorkFolderPrefix, 0) == 0 && name.size() > std::strlen(kWorkFolderPrefix);
}

// A link of the map's folder name is taken away (what it points to stays as it is);
// anything else of that name that is no folder stops the move.
bool clearLinkAt(const OpenFolder& output, const std::string& name, std::string& reason) {
    struct stat status {};
    // Usually nothing has that name yet. Other errors pass here too and show up when moveIntoPlace
    // makes or opens the folder.
    if (fstatat(output.fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return true;
    if (S_ISLNK(status.st_mode)) {
        char pointsTo[4096] = {};
        // readlinkat writes no closing zero; the spare byte of the zeroed buffer provides it.
        const ssize_t length = readlinkat(output.fd, name.c_str(), pointsTo, sizeof pointsTo - 1);
        if (length < 0 || unlinkat(output.fd, name.c_str(), 0) != 0) {
            reason =
                "could not remove the link " + shownPath(output, name) + ": " + errorText(errno);
            return false;
        }
        logWarning(
            "The output folder held a link named %s (to %s); links there are never "
            "followed: it is replaced by the map's folder.\n",
            name.c_str(), pointsTo);
        return true;
    }
    if (!S_ISDIR(status.st_mode)) {
        reason = shownPath(output, name) + " is in the way: it is not a folder";
        return false;
    }
    return true;
}

}  // namespace

std::string batchOutputFolder(const Configuration& settings) {
    return settings.outputPath.empty() ? kDefaultOutputFolder : settings.outputPath;
}

std::set<std::string> batchOutputOptions(const Configuration& settings) {
    // The flag decides, not the set: settings that choose no outputs at all are kept and not
    // replaced by the defaults.
    return settings.hasOutputSettings ? settings.outputs : builtInDefaults().outputs;
}

// A folder that already exists is fine. The probe then writes a real file, since permissions or a
// full disk show only when something is written.
bool prepareOutputFolder(const std::string& folder, std::string& reason) {
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        reason = failure.message();
        return false;
    }
    if (!fs::is_directory(folder, failure)) {
        reason = "not a folder";
        return false;
    }
    // Named by the process, so that two batches starting at once do not meet here.
    const std::string probe = std::string(kProbeFileName) + "-" + std::to_string(getpid());
    return probeWriting(fs::path(folder) / probe, reason);
}

namespace {

// Takes the lock file in the open output folder; -1 with the reason.
int takeLockFile(int folder, const std::string& path, std::string& reason) {
    // A batch that ends removes its lock file: one that opened the old file before
    // that has to take the new one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Opened without O_TRUNC, because the file may belong to a running batch whose process
        // number must stay readable. It is emptied only once the lock is held.
        const int fd =
            openat(folder, kLockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == ELOOP) {
            unlinkat(folder, kLockFileName, 0);
            continue;
        }
        if (fd < 0) {
            reason = "cannot make its lock file " + path + ": " + errorText(errno);
            return -1;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved before lockHolder and close, which may change errno.
            const int error = errno;
            const std::string holder = lockHolder(fd);
            close(fd);
            reason = error != EWOULDBLOCK
                         ? "cannot lock " + path + ": " + errorText(error)
                         : "another batch" + (holder.empty() ? "" : " (process " + holder + ")") +
                               " is writing to it; wait for it to end, or name another folder "
                               "in output.txt";
            return -1;
        }
        // Between the open and the lock, the previous batch may have removed the file. The lock
        // would then be on a file without a name, while another batch could create and lock a new
        // one, so both would believe they hold the folder.
        if (!sameFile(fd, folder, kLockFileName)) {
            close(fd);
            continue;
        }
        const std::string holder = std::to_string(getpid()) + "\n";
        if (ftruncate(fd, 0) != 0 ||
            pwrite(fd, holder.data(), holder.size(), 0) != static_cast<ssize_t>(holder.size())) {
            reason = "cannot write its lock file " + path + ": " + errorText(errno);
            close(fd);
            return -1;
        }
        // The caller keeps this descriptor open: the lock lasts as long as it does.
        return fd;
    }
    reason = "its lock file " + path + " keeps changing";
    return -1;
}

}  // namespace

bool lockOutputFolder(const std::string& folder, OutputFolderLock& lock, std::string& reason) {
    // The output folder itself may be a link, unlike the names inside it, so O_NOFOLLOW is not set
    // here.
    const int opened = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        reason = "cannot open it: " + errorText(errno);
        return false;
    }
    const int fd = takeLockFile(opened, (fs::path(folder) / kLockFileName).string(), reason);
    if (fd < 0) {
        close(opened);
        return false;
    }
    // Filled in only once both descriptors are held; on failure `lock` stays as it was.
    lock.folder = OpenFolder{opened, folder};
    lock.fd = fd;
    return true;
}

void unlockOutputFolder(OutputFolderLock& lock) {
    if (lock.fd < 0) return;
    // Removed while the lock is still held. After the close another batch could take the lock on
    // this file, and the removal would then take the name away from under it.
    unlinkat(lock.folder.fd, kLockFileName, 0);
    close(lock.fd);
    close(lock.folder.fd);
    lock.fd = -1;
    lock.folder.fd = -1;
}

// Follows links as the opening did. False once the path is gone or leads to another folder,
// although the descriptor still works.
bool stillNamedByItsPath(const OpenFolder& folder) {
    struct stat opened {};
    struct stat named {};
    return fstat(folder.fd, &opened) == 0 && stat(folder.path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Treats each work folder as left over, so it has to run with the lock held and before this batch
// makes its own.
int removeLeftoverWorkFolders(const OpenFolder& outputFolder) {
    int removed = 0;
    std::vector<std::string> names;
    namesIn(outputFolder.fd, names);
    for (const std::string& name : names) {
        if (isWorkFolderName(name) && removeTreeAt(outputFolder.fd, name)) ++removed;
    }
    return removed;
}

std::string workFolderName(int index) { return kWorkFolderPrefix + std::to_string(index); }

std::size_t longestFileName(const OpenFolder& folder) {
    // The result is negative when there is no fixed limit or it cannot be read; the common value
    // then stands in.
    const long longest = fpathconf(folder.fd, _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : kCommonLongestFileName;
}

// The cut falls between characters. For "aé", the bytes 61 C3 A9, and a limit of 2, byte 2 is a
// continuation, so the end moves back to 1 and "a" is left.
std::string cutToFit(const std::string& name, std::size_t maxBytes) {
    if (name.size() <= maxBytes) return name;
    std::size_t end = maxBytes;
    // Back to the start of the sequence the cut falls in; a UTF-8 sequence has at
    // most three continuation bytes, so other encodings lose at most three bytes.
    for (int step = 0;
         step < 3 && end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80; ++step) {
        --end;
    }
    return name.substr(0, end);
}

// Numbers start at 2 and go up until a free name is found, so with "Map" and "Map2" taken the next
// one is "Map3". Names handed out stay in `names.used`, so the same object has to serve the whole
// batch.
std::string uniqueFolderName(FolderNames& names, const std::string& fileSafeName) {
    const std::string fitting = cutToFit(fileSafeName, names.maxBytes);
    if (fitting != fileSafeName) {
        logWarning("Map name %s is longer than a file name may be, cut to %s.\n",
                   fileSafeName.c_str(), fitting.c_str());
    }
    std::string chosen = fitting;
    for (int suffix = 2; names.used.count(chosen) != 0; ++suffix) {
        const std::string number = std::to_string(suffix);
        // The name is shortened by the length of the number, so the result still fits: with a
        // limit of 5, a second "Arena" becomes "Aren2". The limit has to be larger than the number
        // is long.
        chosen = cutToFit(fileSafeName, names.maxBytes - number.size()) + number;
    }
    if (chosen != fitting) {
        logWarning("Map name %s already used, using %s instead.\n", fitting.c_str(),
                   chosen.c_str());
    }
    names.used.insert(chosen);
    return chosen;
}

int makeWorkFolder(const OpenFolder& outputFolder, const std::string& workName,
                   std::string& reason) {
    // The outcome is not checked here: if something stayed, mkdirat fails because the name exists,
    // and that is reported.
    removeTreeAt(outputFolder.fd, workName);
    const int fd = mkdirat(outputFolder.fd, workName.c_str(), 0777) == 0
                       ? openFolderAt(outputFolder.fd, workName)
                       : -1;
    if (fd < 0) {
        reason = "could not make the work folder " + shownPath(outputFolder, workName) + ": " +
                 errorText(errno);
    }
    return fd;
}

namespace {

// Moves the work folder's files into the folder open at target.
bool moveFiles(const OpenFolder& output, const std::string& workName, int target,
               const std::string& name, std::string& reason) {
    const int work = openFolderAt(output.fd, workName);
    std::vector<std::string> files;
    if (work < 0 || !namesIn(work, files)) {
        reason = "could not read " + shownPath(output, workName) + ": " + errorText(errno);
        if (work >= 0) close(work);
        return false;
    }
    bool moved = true;
    for (const std::string& file : files) {
        // Both folders lie in the output folder, so a file is normally renamed without copying. It
        // replaces a file of the same name from an earlier run; files with other names stay.
        if (renameat(work, file.c_str(), target, file.c_str()) != 0) {
            reason = "could not move " + file + " into " + shownPath(output, name) + ": " +
                     errorText(errno);
            moved = false;
            // Files moved before the failure stay in the target, and the rest remain in the work
            // folder.
            break;
        }
    }
    close(work);
    return moved;
}

}  // namespace

bool moveIntoPlace(const OpenFolder& outputFolder, const std::string& workName,
                   const std::string& name, std::string& reason) {
    // Checked before the name is first used, since a slash or ".." in it would lead out of the
    // output folder.
    if (!isSafeComponent(name)) {
        reason = "the map's folder name is not a safe file name";
        return false;
    }
    if (!clearLinkAt(outputFolder, name, reason)) return false;
    // A folder left by an earlier run is used again.
    const bool made = mkdirat(outputFolder.fd, name.c_str(), 0777) == 0 || errno == EEXIST;
    // Opened without following a link, so that a link put there meanwhile is not
    // followed either: the files go into this very folder.
    const int folder = made ? openFolderAt(outputFolder.fd, name) : -1;
    if (folder < 0) {
        reason =
            "could not make the folder " + shownPath(outputFolder, name) + ": " + errorText(errno);
        return false;
    }
    const bool moved = moveFiles(outputFolder, workName, folder, name, reason);
    close(folder);
    if (!moved) return false;
    // Reached only when all files have been moved, so nothing still waiting there is lost.
    removeWorkFolder(outputFolder, workName);
    return true;
}

void removeWorkFolder(const OpenFolder& outputFolder, const std::string& workName) {
    removeTreeAt(outputFolder.fd, workName);
}

}  // namespace mapvane_internal
