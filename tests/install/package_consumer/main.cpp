// A bot author's first program against the installed package: a map's bases and
// their town-hall spots, in the report's words, the ground distance between the two
// mains, found by a path query between the main bases' positions, and between their
// halls, and each main's ramp out.
#include <mapvane/mapvane.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MAPFILE\n", argv[0]);
        return 2;
    }
    try {
        mapvane::Map map = mapvane::analyse(argv[1]);
        std::vector<mapvane::Point> mains;
        for (const mapvane::Base& base : map.bases()) {
            std::printf("at (%.1f, %.1f), %zu resources\n", base.position.x, base.position.y,
                        base.resources.size());
            if (base.role == "main") mains.push_back(base.position);
        }
        for (const mapvane::Base& base : map.bases()) {
            if (base.townHall) {
                std::printf("town hall at (%.1f, %.1f)\n", base.townHall->x, base.townHall->y);
            }
        }
        if (mains.size() == 2) {
            std::printf("Ground: %.1f\n", map.distance(mains[0], mains[1], mapvane::Layer::Ground));
        }
        for (const mapvane::Pair& pair : map.pairs()) {
            if (pair.kind == "main" && pair.hallToHall) {
                std::printf("hall to hall Ground: %.1f\n", pair.hallToHall->ground);
            }
        }
        for (const mapvane::StartLocation& start : map.startLocations()) {
            if (start.mainRamp == 0) continue;
            const mapvane::Ramp& ramp = map.ramps()[start.mainRamp - 1];
            std::printf("main ramp %d, top (%.1f, %.1f), bottom (%.1f, %.1f), width %.1f\n",
                        ramp.number, ramp.top.x, ramp.top.y, ramp.bottom.x, ramp.bottom.y,
                        ramp.width);
        }
    } catch (const mapvane::AnalysisError& error) {
        std::fprintf(stderr, "%s: %s\n", error.fileName().c_str(), error.what());
        return 1;
    }
    return 0;
}
