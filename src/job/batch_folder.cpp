#include "job/batch_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "config/configuration.h"
#include "model/log.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultOutputFolder = "output";
constexpr const char* kProbeFileName = ".mapvane-write-check";
constexpr const char* kWorkFolderPrefix = ".work-";
constexpr std::size_t kCommonLongestFileName = 255;

// One path component that stays inside its folder.
bool isSafeComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string errorText(int error) { return std::strerror(error); }

// A fresh file, never one reached through a link, with a line in it.
bool probeWriting(const fs::path& probe, std::string& reason) {
    unlink(probe.c_str());
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool written = fd >= 0 && write(fd, "check\n", 6) == 6;
    int error = errno;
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
    return holder.find_first_not_of("0123456789") == std::string::npos ? holder : "";
}

bool sameFile(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool isWorkFolderName(const std::string& name) {
    return name.rfind(kWorkFolderPrefix, 0) == 0 && name.size() > std::strlen(kWorkFolderPrefix);
}

// A link of the map's folder name is taken away (what it points to stays as it is);
// anything else of that name that is no folder stops the move.
bool clearLinkAt(const fs::path& target, std::string& reason) {
    std::error_code failure;
    const fs::file_status status = fs::symlink_status(target, failure);
    if (fs::is_symlink(status)) {
        const std::string pointsTo = fs::read_symlink(target, failure).string();
        fs::remove(target, failure);
        if (failure) {
            reason = "could not remove the link " + target.string() + ": " + failure.message();
            return false;
        }
        logWarning(
            "The output folder held a link named %s (to %s); links there are never "
            "followed: it is replaced by the map's folder.\n",
            target.filename().c_str(), pointsTo.c_str());
        return true;
    }
    if (fs::exists(status) && !fs::is_directory(status)) {
        reason = target.string() + " is in the way: it is not a folder";
        return false;
    }
    return true;
}

}  // namespace

std::string batchOutputFolder(const Configuration& settings) {
    return settings.outputPath.empty() ? kDefaultOutputFolder : settings.outputPath;
}

std::set<std::string> batchOutputOptions(const Configuration& settings) {
    return settings.hasOutputSettings ? settings.outputs : builtInDefaults().outputs;
}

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

bool lockOutputFolder(const std::string& folder, OutputFolderLock& lock, std::string& reason) {
    const std::string path = (fs::path(folder) / kLockFileName).string();
    // A batch that ends removes its lock file: one that opened the old file before
    // that has to take the new one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == ELOOP) {
            unlink(path.c_str());
            continue;
        }
        if (fd < 0) {
            reason = "cannot make its lock file " + path + ": " + errorText(errno);
            return false;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const std::string holder = lockHolder(fd);
            close(fd);
            reason = error != EWOULDBLOCK
                         ? "cannot lock " + path + ": " + errorText(error)
                         : "another batch" + (holder.empty() ? "" : " (process " + holder + ")") +
                               " is writing to it; wait for it to end, or name another folder "
                               "in output.txt";
            return false;
        }
        if (!sameFile(fd, path)) {
            close(fd);
            continue;
        }
        const std::string holder = std::to_string(getpid()) + "\n";
        if (ftruncate(fd, 0) != 0 ||
            pwrite(fd, holder.data(), holder.size(), 0) != static_cast<ssize_t>(holder.size())) {
            reason = "cannot write its lock file " + path + ": " + errorText(errno);
            close(fd);
            return false;
        }
        lock.fd = fd;
        lock.path = path;
        return true;
    }
    reason = "its lock file " + path + " keeps changing";
    return false;
}

void unlockOutputFolder(OutputFolderLock& lock) {
    if (lock.fd < 0) return;
    unlink(lock.path.c_str());
    close(lock.fd);
    lock.fd = -1;
}

int removeLeftoverWorkFolders(const std::string& outputFolder) {
    int removed = 0;
    std::error_code failure;
    for (const fs::directory_entry& entry : fs::directory_iterator(outputFolder, failure)) {
        if (!isWorkFolderName(entry.path().filename().string())) continue;
        std::error_code removal;
        fs::remove_all(entry.path(), removal);  // a link is removed, not followed
        if (!removal) ++removed;
    }
    return removed;
}

std::string workFolderFor(const std::string& outputFolder, int index) {
    return (fs::path(outputFolder) / (kWorkFolderPrefix + std::to_string(index))).string();
}

std::size_t longestFileName(const std::string& folder) {
    const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : kCommonLongestFileName;
}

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

std::string uniqueFolderName(FolderNames& names, const std::string& fileSafeName) {
    const std::string fitting = cutToFit(fileSafeName, names.maxBytes);
    if (fitting != fileSafeName) {
        logWarning("Map name %s is longer than a file name may be, cut to %s.\n",
                   fileSafeName.c_str(), fitting.c_str());
    }
    std::string chosen = fitting;
    for (int suffix = 2; names.used.count(chosen) != 0; ++suffix) {
        const std::string number = std::to_string(suffix);
        chosen = cutToFit(fileSafeName, names.maxBytes - number.size()) + number;
    }
    if (chosen != fitting) {
        logWarning("Map name %s already used, using %s instead.\n", fitting.c_str(),
                   chosen.c_str());
    }
    names.used.insert(chosen);
    return chosen;
}

bool moveIntoPlace(const std::string& workFolder, const std::string& outputFolder,
                   const std::string& name, std::string& reason) {
    if (!isSafeComponent(name)) {
        reason = "the map's folder name is not a safe file name";
        return false;
    }
    const fs::path target = fs::path(outputFolder) / name;
    if (!clearLinkAt(target, reason)) return false;
    std::error_code failure;
    fs::create_directory(target, failure);
    // Opened without following a link, so that a link put there meanwhile is not
    // followed either: the files go into this very folder.
    const int folder =
        failure ? -1 : open(target.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        reason = "could not make the folder " + target.string() + ": " +
                 (failure ? failure.message() : errorText(errno));
        return false;
    }
    bool moved = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(workFolder, failure)) {
        const std::string file = entry.path().filename().string();
        if (renameat(AT_FDCWD, entry.path().c_str(), folder, file.c_str()) != 0) {
            reason =
                "could not move " + file + " into " + target.string() + ": " + errorText(errno);
            moved = false;
            break;
        }
    }
    close(folder);
    if (!moved) return false;
    if (failure) {
        reason = "could not read " + workFolder + ": " + failure.message();
        return false;
    }
    removeWorkFolder(workFolder);
    return true;
}

void removeWorkFolder(const std::string& workFolder) {
    std::error_code failure;
    fs::remove_all(workFolder, failure);
}
