// The rules on the base set and its resources, from the figures' bases.
#include <algorithm>
#include <cmath>

#include "analysis/map_checks.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

// Judges the number of bases against the number of start locations and looks for a town-hall spot
// at each base. A map lacking either bases or starts fails at once; after that, findings only set
// Warn, so no later step can lower a Fail. Several findings may stand together, since the rules
// are tested one after another without returning.
MapCheck checkBases(const MapAnalysis& map, const CheckThresholds& limits) {
    const MapFigures& figures = map.figures;
    MapCheck check;
    check.id = "bases";
    check.threshold = checkText(
        "at least %.0f bases per player, a count the start locations divide (warn), a town-hall "
        "spot at every base (warn)",
        limits.basesPerPlayerMin);
    const int bases = static_cast<int>(figures.bases.size());
    // Zero start locations give 0 per player here instead of a division by zero, so the figure can
    // still be written before the early return.
    const int spawns = static_cast<int>(figures.startLocations.size());
    const float perPlayer =
        spawns > 0 ? static_cast<float>(bases) / static_cast<float>(spawns) : 0.0f;
    check.figure =
        checkText("%d bases, %d start locations, %.1f per player", bases, spawns, perPlayer);
    // Findings about the whole map have no position of their own, so they are put at the middle of
    // the playable area: with a left edge of 10 and a width of 100, x is 60.
    const float centreX = static_cast<float>(map.frame.left) + 0.5f * map.playableWidth;
    const float centreY = static_cast<float>(map.frame.bottom) + 0.5f * map.playableHeight;
    // Must come before the remainder below, which would divide by zero without start locations.
    // When both counts are zero, only "no bases" is reported.
    if (bases == 0 || spawns == 0) {
        check.verdict = Verdict::Fail;
        check.findings.push_back(
            {centreX, centreY, bases == 0 ? "no bases" : "no start locations"});
        return check;
    }
    // With 2 start locations, 14 bases leave no remainder, while 15 leave 1 and warn.
    if (bases % spawns != 0) {
        check.verdict = Verdict::Warn;
        check.findings.push_back(
            {centreX, centreY,
             checkText("%d bases do not divide among %d start locations", bases, spawns)});
    }
    // Compares the unrounded ratio, although the text shows one decimal.
    if (perPlayer < limits.basesPerPlayerMin) {
        check.verdict = Verdict::Warn;
        check.findings.push_back({centreX, centreY, checkText("%.1f bases per player", perPlayer)});
    }
    for (const mapvane::Base& base : figures.bases) {
        if (base.townHall) continue;
        check.verdict = Verdict::Warn;
        check.findings.push_back({base.position.x, base.position.y,
                                  checkText("base %d has no legal town-hall spot", base.number)});
    }
    return check;
}

namespace {

// The game's default amounts: today's fields hold 1,800 (900 the small ones), geysers
// 2,250; maps of 2010 were played with 1,500 and 2,500.
bool defaultAmount(const mapvane::Resource& resource) {
    // Any kind that is not one of the two mineral ones is measured against the gas amounts.
    const bool mineral = resource.kind == "mineral" || resource.kind == "richMineral";
    const float amounts[] = {1800.0f, 900.0f, 1500.0f};
    const float gas[] = {2250.0f, 2500.0f};
    // The margin is strict: 1800.4 counts as 1800, but 1800.5 does not.
    const auto same = [&](float amount) { return std::fabs(resource.amount - amount) < 0.5f; };
    return mineral ? std::any_of(std::begin(amounts), std::end(amounts), same)
                   : std::any_of(std::begin(gas), std::end(gas), same);
}

// 8 mineral fields and 2 geysers, or 6 rich fields and 2 geysers.
bool standardSet(const ResourceCounts& counts) {
    // The two geyser kinds are added, so one ordinary and one rich geyser also make two.
    const bool twoGeysers = counts.geysers + counts.richGeysers == 2;
    // Counts must match exactly and kinds may not mix: 8 ordinary fields plus 1 rich one fit
    // neither form.
    const bool normal = counts.minerals == 8 && counts.richMinerals == 0;
    const bool rich = counts.minerals == 0 && counts.richMinerals == 6;
    return twoGeysers && (normal || rich);
}

}  // namespace

// Tests each base's resource counts and each resource's amount independently. Only the counts
// decide the figure, so it can say that all bases are standard while an odd amount still makes the
// verdict Warn.
MapCheck checkResources(const MapAnalysis& map) {
    const MapFigures& figures = map.figures;
    MapCheck check;
    check.id = "resources";
    check.threshold =
        "every base 8 mineral fields and 2 geysers, or 6 rich fields and 2 geysers, at the "
        "game's default amounts (warn)";
    int standard = 0;
    for (const mapvane::Base& base : figures.bases) {
        const ResourceCounts counts = resourceCounts(base.resources);
        const bool set = standardSet(counts);
        standard += set ? 1 : 0;
        if (!set) {
            check.findings.push_back(
                {base.position.x, base.position.y,
                 checkText("base %d: %d mineral fields, %d rich, %d geysers, %d rich geysers",
                           base.number, counts.minerals, counts.richMinerals, counts.geysers,
                           counts.richGeysers)});
        }
        for (const mapvane::Resource& resource : base.resources) {
            if (defaultAmount(resource)) continue;
            check.findings.push_back(
                {resource.position.x, resource.position.y,
                 checkText("base %d: %s of %.0f, not a default amount", base.number,
                           resource.kind.c_str(), resource.amount)});
        }
    }
    check.figure = checkText("%d of %zu bases with a standard set", standard, figures.bases.size());
    // A map without bases has no findings and passes here; checkBases is what fails it.
    check.verdict = check.findings.empty() ? Verdict::Pass : Verdict::Warn;
    return check;
}

// Measures each base's resources from its town-hall spot: geysers are judged one by one, mineral
// fields only by the nearest.
MapCheck checkMineralLines(const MapAnalysis& map, const CheckThresholds& limits) {
    const MapFigures& figures = map.figures;
    MapCheck check;
    check.id = "mineral-line";
    check.threshold = checkText(
        "from each base's town-hall spot the nearest mineral field %.1f to %.1f cells "
        "(centre to centre) and every geyser %.1f to %.1f cells (warn)",
        limits.mineralNearMin, limits.mineralNearMax, limits.geyserMin, limits.geyserMax);
    int standard = 0, judged = 0;
    for (const mapvane::Base& base : figures.bases) {
        // Bases that cannot be measured are left out of the judged count as well; checkBases
        // reports the missing spots.
        if (!base.townHall || base.resources.empty()) continue;
        ++judged;
        const mapvane::Point hall = *base.townHall;
        // Negative means no mineral field seen yet. It stays so for a base of geysers alone, which
        // then skips the mineral test below.
        float nearest = -1.0f;
        bool ok = true;
        for (const mapvane::Resource& resource : base.resources) {
            // Straight-line distance: a resource 6 cells east and 2.5 north of the spot is 6.5
            // cells away.
            const float apart =
                std::hypot(resource.position.x - hall.x, resource.position.y - hall.y);
            const bool geyser = resource.kind == "geyser" || resource.kind == "richGeyser";
            if (!geyser) {
                nearest = nearest < 0.0f ? apart : std::min(nearest, apart);
                continue;
            }
            // Both limits are allowed distances for a geyser.
            if (apart >= limits.geyserMin && apart <= limits.geyserMax) continue;
            ok = false;
            check.findings.push_back(
                {resource.position.x, resource.position.y,
                 checkText("base %d: a geyser %.1f cells from the town-hall spot", base.number,
                           apart)});
        }
        if (nearest >= 0.0f &&
            (nearest < limits.mineralNearMin || nearest >= limits.mineralNearMax)) {
            ok = false;
            check.findings.push_back({hall.x, hall.y,
                                      checkText("base %d: the nearest mineral field %.1f cells "
                                                "from the town-hall spot",
                                                base.number, nearest)});
        }
        // Counts the base once at most, however many of its resources gave findings.
        standard += ok ? 1 : 0;
    }
    check.figure =
        checkText("%d of %d bases with a spot laid out as the standard line", standard, judged);
    check.verdict = check.findings.empty() ? Verdict::Pass : Verdict::Warn;
    return check;
}

}  // namespace mapvane_internal
