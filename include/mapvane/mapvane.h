// Mapvane as a library: reads a StarCraft II map file offline and gives its
// passability layers, bases, start locations, main chokes, rush distances and
// paths. Link Mapvane::mapvane (CMake) or `pkg-config --libs mapvane`.
#pragma once

#include "mapvane/analyse.h"
#include "mapvane/export.h"
#include "mapvane/log.h"
#include "mapvane/map.h"
#include "mapvane/records.h"
