/*
 * Writes the aggregate file through a raw descriptor and counts the bytes that belong to whole
 * records. Opening creates or empties the file and sends the header down the same append path as
 * later records. A failed write uses the count to find where the last whole record ended.
 */
#include "job/batch_aggregate.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/log.h"

namespace mapvane_internal {

namespace {

int openWithoutFollowing(int folder, const std::string& name, const std::string& path) {
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    int fd = openat(folder, name.c_str(), flags, 0644);
    // O_NOFOLLOW makes the open fail with ELOOP when the name is a link, so the link itself can be
    // removed here and its target stays untouched.
    if (fd < 0 && errno == ELOOP) {
        char target[4096] = {};
        const ssize_t length = readlinkat(folder, name.c_str(), target, sizeof target - 1);
        if (length >= 0 && unlinkat(folder, name.c_str(), 0) == 0) {
            logWarning(
                "%s was a link (to %s); links in the output folder are never followed: "
                "it is replaced by the batch's own file.\n",
                path.c_str(), target);
            // O_EXCL makes this fail if something took the name again after the removal.
            fd = openat(folder, name.c_str(), flags | O_EXCL, 0644);
        }
    }
    return fd;
}

}  // namespace

bool openAggregateFile(AggregateFile& file, int folder, const std::string& name,
                       const std::string& path, const std::string& header, std::string& reason) {
    file.path = path;
    file.length = 0;
    file.fd = openWithoutFollowing(folder, name, path);
    if (file.fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    return appendAggregateRecord(file, header, reason);
}

bool appendAggregateRecord(AggregateFile& file, const std::string& record, std::string& reason) {
    std::size_t done = 0;
    while (done < record.size()) {
        const ssize_t written = write(file.fd, record.data() + done, record.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            reason = written < 0 ? std::strerror(errno) : "nothing could be written";
            // Back to the last whole record; what it could not write is not there.
            if (ftruncate(file.fd, file.length) != 0 ||
                lseek(file.fd, file.length, SEEK_SET) != file.length) {
                reason += " (and the file could not be cut back to its last whole record)";
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    // Counted only once the whole record is in. With length 100 and a 40-byte record that fails
    // after 25 bytes, the file is cut from 125 back to 100.
    file.length += static_cast<off_t>(record.size());
    return true;
}

void closeAggregateFile(AggregateFile& file) {
    if (file.fd < 0) return;
    close(file.fd);
    file.fd = -1;
}

}  // namespace mapvane_internal
