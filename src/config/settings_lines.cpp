#include "config/settings_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "model/log.h"

namespace mapvane_internal {

namespace {

constexpr int kMaxPieceLength = 1023;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Reads up to kMaxPieceLength characters, stopping after a line feed. False when
// nothing could be read. The piece is cut at its first NUL, as a C string would be.
bool readPiece(std::FILE* file, std::string& piece) {
    piece.clear();
    int character = 0;
    while (static_cast<int>(piece.size()) < kMaxPieceLength &&
           (character = std::fgetc(file)) != EOF) {
        piece.push_back(static_cast<char>(character));
        if (character == '\n') break;
    }
    if (piece.empty()) return false;
    const std::size_t nul = piece.find('\0');
    if (nul != std::string::npos) piece.erase(nul);
    return true;
}

// Opens path for reading when it is a regular file of at most kMaxSettingsFileSize
// bytes; null otherwise, with a warning when it is there but refused. The checks are
// made on the opened file, which is opened without blocking: a pipe, or a link to a
// device, named like a settings file must not stall or flood the start-up.
FileHandle openSettingsFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status;
    const bool known = fstat(fd, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        logWarning("Skipped the settings file %s: it is not a regular file.\n", path.c_str());
        close(fd);
        return nullptr;
    }
    if (status.st_size > kMaxSettingsFileSize) {
        logWarning("Skipped the settings file %s: it is larger than %ld bytes.\n", path.c_str(),
                   static_cast<long>(kMaxSettingsFileSize));
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FileHandle file(fdopen(fd, "r"));
    if (!file) close(fd);
    return file;
}

}  // namespace

bool forEachSettingsLine(const std::string& path,
                         const std::function<void(const std::string&, int)>& handleLine) {
    FileHandle file = openSettingsFile(path);
    if (!file) return false;
    // A file of a million bad lines says twenty of each kind and how many more.
    const CollapsedWarnings collapsed;
    int lineNumber = 0;
    std::string piece;
    // A read error (a directory opened as a file, say) never reaches end of file,
    // so it ends the reading too.
    while (!std::feof(file.get()) && !std::ferror(file.get())) {
        ++lineNumber;
        if (!readPiece(file.get(), piece)) continue;
        handleLine(cleanSettingsLine(piece), lineNumber);
    }
    return true;
}

std::string cleanSettingsLine(const std::string& rawLine) {
    std::string line = rawLine.substr(0, rawLine.find('#'));
    for (char& character : line) {
        if (character == '\t' || character == '\r' || character == '\n') character = ' ';
    }
    return line;
}

bool nextToken(LineTokens& tokens, std::string_view delimiters, std::string& token) {
    const std::string& text = tokens.text;
    const std::size_t start = text.find_first_not_of(delimiters, tokens.position);
    if (start == std::string::npos) {
        tokens.position = text.size();
        return false;
    }
    const std::size_t end = text.find_first_of(delimiters, start);
    if (end == std::string::npos) {
        token = text.substr(start);
        tokens.position = text.size();
    } else {
        token = text.substr(start, end - start);
        tokens.position = end + 1;
    }
    return true;
}

std::string trimSpaces(const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) return {};
    return text.substr(0, last + 1).substr(text.find_first_not_of(' '));
}

bool warnOnExtraToken(LineTokens& tokens, std::string_view delimiters, const std::string& path,
                      int lineNumber) {
    std::string extra;
    if (!nextToken(tokens, delimiters, extra)) return false;
    logWarning("Invalid extra token '%s' at %s:%d, ignoring.\n", extra.c_str(), path.c_str(),
               lineNumber);
    return true;
}

}  // namespace mapvane_internal
