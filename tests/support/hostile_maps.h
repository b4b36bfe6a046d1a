// Crafted and damaged map files, each with what the headless analysis of it must
// end with. Made from the shared real maps (archive headers changed in place) and
// from the test-map builder (contents), so that every reproducer of a hostile file
// is one table that the loading tests, the program's tests and the window's tests
// share.
#pragma once

#include <string>
#include <vector>

struct HostileMap {
    std::string name;     // base name; the file is name + ".SC2Map"
    int exitStatus = 0;   // of mapvane --analyze: 1 when the load fails
    std::string message;  // a line the analysis writes (standard output or error)
    bool needsRealMaps = false;
};

// Archive headers the archive library cannot take: a version-2 header whose high
// block table lies before its block table; a changed version byte of the HET table;
// a hash table of 167,837,760 entries. Each is a shared map with its header changed.
std::vector<HostileMap> hostileArchives();

// Contents that were once undefined or unbounded: both XML files nested 50,000 deep;
// positions of inf, nan and 3e8; resource amounts of inf, nan, 1e30, 0x10 and -5; a
// unit whose footprint (see hostileFootprints) has an offset of 666,666,662 cells; a
// folder map of 21 sparse files of 256 MiB; an Objects file of 64 MiB of tiny
// elements, one of a million elements, one of 100,000 elements without a position.
std::vector<HostileMap> hostileContents();

// Writes the file of every case into directory; false when one could not be made
// (a shared map missing makes its cases fail, so check needsRealMaps first).
bool writeHostileMaps(const std::vector<HostileMap>& maps, const std::string& directory);

// A footprints.txt for the working directory of the footprint case: the shipped one
// and a block for the unit type "HostileFootprintUnit" with the offset 666666662, 0.
// Its message names the line of that pair.
std::string hostileFootprints();
// The line of that pair in hostileFootprints(), as the warning gives it.
int hostileFootprintLine();
