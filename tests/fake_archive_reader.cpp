// Stands in for mapvane-archive-reader in the tests of the isolation: what it does
// is chosen by the base name of the "archive" it is given, and it answers every
// asked-for name with the bytes of the name itself.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "loading/archive_reader_process.h"
#include "loading/map_file_frames.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

void writeText(const std::string& text) {
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::exit(4);
    }
}

std::string frameOf(const std::string& name) {
    MapFile file;
    file.state = MapFileState::Present;
    file.bytes.assign(name.begin(), name.end());
    return fileFrameHead(name, file) + name;
}

std::string goodFrames(int count, char** names) {
    std::string frames = framesMagic();
    for (int i = 0; i < count; ++i) frames += frameOf(names[i]);
    return frames + framesEnd();
}

// Allocates and touches memory until the limit stops it.
[[noreturn]] void exhaustMemory() {
    std::vector<char*> blocks;
    for (;;) {
        char* block = new char[64u << 20];
        std::memset(block, 1, 64u << 20);
        blocks.push_back(block);
    }
}

}  // namespace

int main(int argc, char** argv) {
    applyArchiveReaderLimits();
    if (argc < 2) return 2;
    const std::string path = argv[1];
    const std::string behaviour = path.substr(path.find_last_of('/') + 1);
    const int count = argc - 2;
    char** names = argv + 2;
    if (behaviour == "good") writeText(goodFrames(count, names));
    if (behaviour == "crash") raise(SIGSEGV);
    if (behaviour == "abort") std::abort();
    if (behaviour == "hang") pause();
    if (behaviour == "memory") exhaustMemory();
    if (behaviour == "garbage") writeText(std::string(5000, '\x5a'));
    if (behaviour == "truncated") writeText(goodFrames(count, names).substr(0, 20));
    if (behaviour == "trailing") writeText(goodFrames(count, names) + "x");
    if (behaviour == "failing") {
        writeText(goodFrames(count, names));
        return 1;
    }
    if (behaviour == "huge") {
        MapFile file;
        file.state = MapFileState::Present;
        std::string head = fileFrameHead(names[0], file);
        head.replace(head.size() - 4, 4, "\xf0\xff\xff\x7f");  // a data length of 2 GB
        writeText(framesMagic() + head + std::string(1000, 'a'));
    }
    if (behaviour == "renamed") writeText(framesMagic() + frameOf("Other") + framesEnd());
    return 0;
}
