// What the bounds on hostile XML cost per load: the two XML files of each ladder map
// (Objects, t3Terrain.xml) parsed as the load parses them (parseXmlBytes: the size
// and node bounds, the parse, the check of the tree's nesting), against the parser
// alone on the same bytes with the same options, in the same run.
//
// Usage: xml_parse_bench [repetitions [maps-folder]]
// The files are read from the archives in process, once; figures are medians over
// the repetitions, the two ways alternating.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_arguments.h"
#include "bench_support.h"
#include "loading/map_files.h"
#include "loading/mpq_files.h"
#include "loading/xml_document.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

const char* const kLadderMaps[] = {"LeyLinesAIE",   "MagannathaAIE",  "PersephoneAIE",
                                   "AbyssalReefLE", "AcidPlantLE",    "BackwaterLE",
                                   "BlueshiftLE",   "CactusValleyLE", "DefendersLandingLE",
                                   "EastwatchLE",   "FrostLE",        "HonorgroundsLE"};
const char* const kXmlFiles[] = {"Objects", "t3Terrain.xml"};

// The parser alone, with the options parseXmlBytes gives it.
bool parseBare(const std::vector<std::uint8_t>& bytes) {
    pugi::xml_document document;
    return document.load_buffer(bytes.data(), bytes.size(), pugi::parse_escapes | pugi::parse_cdata,
                                pugi::encoding_utf8);
}

bool parseAsLoaded(const std::vector<std::uint8_t>& bytes, const char* name) {
    pugi::xml_document document;
    return parseXmlBytes(bytes, name, document);
}

}  // namespace

int main(int argc, char** argv) {
    const BenchArguments arguments =
        readBenchArguments(argc, argv, "[repetitions [maps-folder]]", 50, {MAPVANE_MAPS_DIR});
    const std::string folder = arguments.folders[0];
    std::printf("Both XML files of a map, median of %d parses\n", arguments.count);
    std::printf("%-18s %9s %12s %12s %12s %8s\n", "map", "kB", "parser", "as loaded", "bounds",
                "ratio");
    bool allParsed = true;
    for (const char* map : kLadderMaps) {
        MapFiles files;
        std::vector<std::vector<std::uint8_t>> texts(std::size(kXmlFiles));
        bool read = readMpqArchive(folder + "/" + map + ".SC2Map",
                                   {std::begin(kXmlFiles), std::end(kXmlFiles)}, files);
        for (std::size_t i = 0; read && i < texts.size(); ++i) {
            read = readMapFile(files, kXmlFiles[i], texts[i]) == 0;
        }
        if (!read) {
            std::printf("%-18s could not be read from %s\n", map, folder.c_str());
            allParsed = false;
            continue;
        }
        std::vector<double> bare;
        std::vector<double> loaded;
        std::size_t bytes = 0;
        for (const auto& text : texts) bytes += text.size();
        for (int i = 0; i < arguments.count; ++i) {
            bare.push_back(millisecondsOf(
                [&] { return parseBare(texts[0]) && parseBare(texts[1]); }, allParsed));
            loaded.push_back(millisecondsOf(
                [&] {
                    return parseAsLoaded(texts[0], kXmlFiles[0]) &&
                           parseAsLoaded(texts[1], kXmlFiles[1]);
                },
                allParsed));
        }
        const double plain = medianOf(bare);
        const double checked = medianOf(loaded);
        std::printf("%-18s %9.1f %9.3f ms %9.3f ms %9.3f ms %7.2fx\n", map,
                    static_cast<double>(bytes) / 1024.0, plain, checked, checked - plain,
                    checked / plain);
    }
    if (!allParsed)
        std::printf("Some files were not parsed: are the maps at %s?\n", folder.c_str());
    return allParsed ? 0 : 1;
}
