#include "loading/map_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

#include "loading/archive_reader_process.h"
#include "loading/map_file_frames.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

constexpr char kFolderSuffix[] = ".SC2Map";
// Bounds on a crafted folder: real maps nest three folders deep and hold hundreds
// of files.
constexpr int kMaxFolderDepth = 16;
constexpr std::size_t kMaxFolderEntries = 100000;
// Files are read in pieces of this size, the clock looked at between two.
constexpr std::size_t kReadPieceSize = 1u << 20;

using Clock = std::chrono::steady_clock;

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// One regular file of the folder: the names to open it by, folder by folder from the
// map folder, and its internal name as spelled on disk, parts joined by "/".
struct FolderFile {
    std::vector<std::string> diskPath;
    std::string spelling;
    std::uint64_t size = 0;  // bytes, as listed
};

// Every regular file of the folder by its internal name in lower case.
struct FolderIndex {
    std::string mapPath;  // for the messages
    std::map<std::string, std::vector<FolderFile>> byName;
    std::size_t entries = 0;
    Clock::time_point deadline;
    bool late = false;  // the listing passed the deadline and stopped
};

// The archive reader's bounds, applied to a folder: the bytes of all files read
// together, and the time for the listing and the reading together.
struct ReadBudget {
    std::uint64_t bytesLeft = kMaxMapFilesTotalSize;
    Clock::time_point deadline;
    bool overSize = false;
    bool late = false;
};

std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "/") + part;
    return text;
}

// An entry's name split at its backslashes; false when a part is empty (a leading
// backslash: an absolute name), "." or "..": such a name would leave its folder.
bool internalParts(const std::string& entryName, std::vector<std::string>& parts) {
    parts.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = entryName.find('\\', start);
        parts.push_back(entryName.substr(start, end - start));
        const std::string& part = parts.back();
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

void indexFolder(int folderFd, const std::vector<std::string>& diskPath,
                 const std::vector<std::string>& internalPath, int depth, FolderIndex& index);

// One entry of a listed folder: a regular file joins the index, a folder is listed
// in turn; links and names that leave the folder are skipped with a warning.
void indexEntry(int folderFd, const std::string& name, const std::vector<std::string>& diskPath,
                const std::vector<std::string>& internalPath, int depth, FolderIndex& index) {
    std::vector<std::string> entryDiskPath = diskPath;
    entryDiskPath.push_back(name);
    const std::string shown = joined(entryDiskPath);
    std::vector<std::string> parts;
    if (!internalParts(name, parts)) {
        logWarning("Skipped %s in map folder %s: its name leads out of its folder.\n",
                   shown.c_str(), index.mapPath.c_str());
        return;
    }
    struct stat status;
    if (fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (S_ISLNK(status.st_mode)) {
        logWarning("Skipped %s in map folder %s: symbolic links are not followed.\n", shown.c_str(),
                   index.mapPath.c_str());
        return;
    }
    std::vector<std::string> entryInternalPath = internalPath;
    entryInternalPath.insert(entryInternalPath.end(), parts.begin(), parts.end());
    if (S_ISREG(status.st_mode)) {
        const std::string spelling = joined(entryInternalPath);
        index.byName[lowerAscii(spelling)].push_back(
            FolderFile{entryDiskPath, spelling, static_cast<std::uint64_t>(status.st_size)});
    } else if (S_ISDIR(status.st_mode)) {
        if (depth >= kMaxFolderDepth) {
            logWarning("Skipped %s in map folder %s: folders nest too deep.\n", shown.c_str(),
                       index.mapPath.c_str());
            return;
        }
        Descriptor inner(
            openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (inner.fd >= 0) {
            indexFolder(inner.fd, entryDiskPath, entryInternalPath, depth + 1, index);
        }
    }
}

void indexFolder(int folderFd, const std::vector<std::string>& diskPath,
                 const std::vector<std::string>& internalPath, int depth, FolderIndex& index) {
    // The listing owns a descriptor of its own; folderFd stays open for the caller.
    const int listed = dup(folderFd);
    if (listed < 0) return;
    DIR* listing = fdopendir(listed);
    if (listing == nullptr) {
        close(listed);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (++index.entries > kMaxFolderEntries) break;
        names.push_back(name);
    }
    closedir(listing);
    // Listing order is the file system's: sorted, the choice among names that differ
    // only in letter case is the same everywhere.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (Clock::now() > index.deadline) index.late = true;
        if (index.late) return;
        indexEntry(folderFd, name, diskPath, internalPath, depth, index);
    }
}

// Opens a file of the index folder by folder from the map folder, never following a
// link; -1 on failure. O_NONBLOCK: an entry turned into a pipe since the listing
// must not stall the load.
int openFolderFile(int mapFd, const FolderFile& file) {
    int folderFd = dup(mapFd);
    for (std::size_t i = 0; folderFd >= 0 && i + 1 < file.diskPath.size(); ++i) {
        Descriptor outer(folderFd);
        folderFd = openat(outer.fd, file.diskPath[i].c_str(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (folderFd < 0) return -1;
    Descriptor folder(folderFd);
    return openat(folder.fd, file.diskPath.back().c_str(),
                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// A file is counted against the budget by its size before anything is allocated
// for it: the size listed may have grown since.
MapFile readFolderFile(int mapFd, const FolderFile& file, ReadBudget& budget) {
    MapFile result;
    result.state = MapFileState::ReadFailed;
    Descriptor opened(openFolderFile(mapFd, file));
    struct stat status;
    if (opened.fd < 0 || fstat(opened.fd, &status) != 0) return result;
    if (!S_ISREG(status.st_mode) || status.st_size <= 0 ||
        static_cast<std::uint64_t>(status.st_size) > kMaxArchiveFileSize) {
        result.state = MapFileState::EmptyOrInvalid;
        return result;
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size > budget.bytesLeft) {
        budget.overSize = true;
        return result;
    }
    budget.bytesLeft -= size;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        if (Clock::now() > budget.deadline) {
            budget.late = true;
            return result;
        }
        const std::size_t piece = std::min(kReadPieceSize, bytes.size() - got);
        const ssize_t now = read(opened.fd, bytes.data() + got, piece);
        if (now < 0 && errno == EINTR) continue;
        if (now < 0) return result;
        if (now == 0) break;
        got += static_cast<std::size_t>(now);
    }
    if (got < bytes.size()) {
        result.state = MapFileState::ReadShort;
        return result;
    }
    result.state = MapFileState::Present;
    result.bytes.swap(bytes);
    return result;
}

// Of several files whose names differ only in letter case, the one spelled as asked
// wins, else the first in byte order; the choice is said.
const FolderFile& chooseAmong(const std::vector<FolderFile>& candidates, const std::string& wanted,
                              const FolderIndex& index) {
    for (const FolderFile& file : candidates) {
        if (file.spelling == wanted) return file;
    }
    const FolderFile& chosen = candidates.front();
    if (candidates.size() > 1) {
        logWarning("Map folder %s holds %zu files named %s in different letter case; reading %s.\n",
                   index.mapPath.c_str(), candidates.size(), wanted.c_str(),
                   joined(chosen.diskPath).c_str());
    }
    return chosen;
}

}  // namespace

bool isMapFolder(const std::string& path) {
    const std::size_t length = std::strlen(kFolderSuffix);
    if (path.size() < length ||
        strncasecmp(path.c_str() + path.size() - length, kFolderSuffix, length) != 0) {
        return false;
    }
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

namespace {

void warnLate(const std::string& path, std::chrono::milliseconds timeLimit) {
    logWarning("Reading map folder %s took longer than %lld ms; it is not read.\n", path.c_str(),
               static_cast<long long>(timeLimit.count()));
}

void warnOverSize(const std::string& path, std::uint64_t bytes) {
    logWarning(
        "Map folder %s: the files to read hold %llu bytes, more than the %llu bytes a "
        "map may hold; it is not read.\n",
        path.c_str(), static_cast<unsigned long long>(bytes),
        static_cast<unsigned long long>(kMaxMapFilesTotalSize));
}

// The file of the index read for each name (null: the folder lacks it).
std::vector<const FolderFile*> chooseFiles(const FolderIndex& index,
                                           const std::vector<std::string>& names) {
    std::vector<const FolderFile*> chosen;
    for (const std::string& name : names) {
        std::string wanted = name;
        std::replace(wanted.begin(), wanted.end(), '\\', '/');
        const auto found = index.byName.find(lowerAscii(wanted));
        chosen.push_back(found == index.byName.end() ? nullptr
                                                     : &chooseAmong(found->second, wanted, index));
    }
    return chosen;
}

// The bytes the chosen files hold as listed; files too large to be read count nothing.
std::uint64_t bytesToRead(const std::vector<const FolderFile*>& chosen) {
    std::uint64_t total = 0;
    for (const FolderFile* file : chosen) {
        if (file && file->size <= kMaxArchiveFileSize) total += file->size;
    }
    return total;
}

}  // namespace

bool readMapFolder(const std::string& path, const std::vector<std::string>& names,
                   MapFiles& files) {
    return readMapFolderWithin(kArchiveReaderTimeLimit, path, names, files);
}

bool readMapFolderWithin(std::chrono::milliseconds timeLimit, const std::string& path,
                         const std::vector<std::string>& names, MapFiles& files) {
    const Clock::time_point deadline = Clock::now() + timeLimit;
    Descriptor map(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (map.fd < 0) return false;
    FolderIndex index;
    index.mapPath = path;
    index.deadline = deadline;
    indexFolder(map.fd, {}, {}, 0, index);
    if (index.late) {
        warnLate(path, timeLimit);
        return false;
    }
    if (index.entries > kMaxFolderEntries) {
        logWarning("Map folder %s holds more than %zu entries; only the first were looked at.\n",
                   path.c_str(), kMaxFolderEntries);
    }
    const std::vector<const FolderFile*> chosen = chooseFiles(index, names);
    const std::uint64_t listedBytes = bytesToRead(chosen);
    if (listedBytes > kMaxMapFilesTotalSize) {
        warnOverSize(path, listedBytes);
        return false;
    }
    ReadBudget budget;
    budget.deadline = deadline;
    MapFiles read;
    for (std::size_t i = 0; i < names.size(); ++i) {
        read.files[names[i]] = chosen[i] ? readFolderFile(map.fd, *chosen[i], budget) : MapFile{};
        if (budget.late) {
            warnLate(path, timeLimit);
            return false;
        }
        if (budget.overSize) {
            warnOverSize(path, kMaxMapFilesTotalSize - budget.bytesLeft + chosen[i]->size);
            return false;
        }
    }
    for (auto& [name, file] : read.files) files.files[name] = std::move(file);
    return true;
}

}  // namespace mapvane_internal
