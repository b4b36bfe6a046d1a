// The command line every benchmark takes: a count (repetitions or jobs), then
// folders, each optional. Folders are taken relative to where the benchmark was
// started, whatever folder it works in later; a wrong argument, one too many, or
// -h / --help prints the usage and ends the program.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

struct BenchArguments {
    int count = 0;
    std::vector<std::string> folders;  // absolute
};

// usage: the text after "usage: PROGRAM "; defaultFolders: one per folder argument.
inline BenchArguments readBenchArguments(int argc, char** argv, const char* usage, int defaultCount,
                                         const std::vector<std::string>& defaultFolders) {
    const auto refuse = [&](const std::string& why) {
        if (!why.empty()) std::fprintf(stderr, "%s: %s\n", argv[0], why.c_str());
        std::fprintf(why.empty() ? stdout : stderr, "usage: %s %s\n", argv[0], usage);
        std::exit(why.empty() ? 0 : 2);
    };
    BenchArguments arguments{defaultCount, defaultFolders};
    if (argc > 1 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) refuse("");
    if (argc - 2 > static_cast<int>(defaultFolders.size())) refuse("too many arguments");
    if (argc > 1) {
        char* end = nullptr;
        const long count = std::strtol(argv[1], &end, 10);
        if (end == argv[1] || *end != '\0' || count < 1 || count > 100000) {
            refuse(std::string("not a whole number from 1 to 100000: ") + argv[1]);
        }
        arguments.count = static_cast<int>(count);
    }
    for (int i = 2; i < argc; ++i) arguments.folders[static_cast<std::size_t>(i - 2)] = argv[i];
    for (std::string& folder : arguments.folders) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) refuse("no such folder: " + folder);
        folder = std::filesystem::absolute(folder).lexically_normal().string();
    }
    return arguments;
}
