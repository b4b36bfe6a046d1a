// What the map file fuzzers share with the seed maker: the small sound map whose
// files the fuzzed bytes replace one at a time, and the settings they load with.
#pragma once

#include <memory>

#include "config/configuration.h"
#include "loading/map_files.h"
#include "support/map_builder.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

// A 32 x 32 map with a hill, a ramp, cell-attribute paint, start locations,
// resources, a tower, rocks, doodads and a block-pathing point. It has no painted
// pathing layer: that file is half a megabyte, and copying and reading it for every
// input would slow every fuzzer tenfold.
TestMapParts makeFuzzBaseMap();

// The parts as the archive reader would hand them over.
MapFiles mapFilesOf(const TestMapParts& parts);

// The shipped settings (footprints.txt among them) over the built-in defaults; read once.
std::shared_ptr<const Configuration> fuzzSettings();
