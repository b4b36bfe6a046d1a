/*
 * Sorts unit type names into mineral and geyser kinds by exact, case-sensitive match, and picks
 * the amount for a resource placed without one. findResourceType fills a ResourceType with the
 * kind and the name of a settings constant; defaultResourceAmount reads that constant unless the
 * type name itself carries the number. The first must therefore have succeeded before its result
 * goes to the second. Nothing is kept between calls.
 */
#include "loading/resource_types.h"

#include <cctype>
#include <cstdlib>

#include "config/configuration.h"
#include "model/placed_objects.h"

namespace mapvane_internal {

namespace {

// String literals, so the pointer stored in a ResourceType outlives the call that set it.
constexpr const char* kMineralAmount = "defaultMineralAmount";
constexpr const char* kGeyserAmount = "defaultGeyserAmount";

struct NamedResourceType {
    const char* unitType;
    int kind;
};

// Types both dialects share; the rich mineral field is named per dialect.
constexpr NamedResourceType kSharedTypes[] = {
    {"MineralField", MineralField},           {"VespeneGeyser", VespeneGeyser},
    {"SpacePlatformGeyser", VespeneGeyser},   {"ProtossVespeneGeyser", VespeneGeyser},
    {"RichVespeneGeyser", RichVespeneGeyser},
};

// Resource types of current maps, read like the classic ones.
constexpr NamedResourceType kCurrentTypes[] = {
    {"MineralField750", MineralField},
    {"MineralField450", MineralField},
    {"LabMineralField", MineralField},
    {"LabMineralField750", MineralField},
    {"PurifierMineralField", MineralField},
    {"PurifierMineralField750", MineralField},
    {"BattleStationMineralField", MineralField},
    {"BattleStationMineralField750", MineralField},
    {"MineralFieldOpaque", MineralField},
    {"MineralFieldOpaque900", MineralField},
    {"RichMineralField750", RichMineralField},
    {"PurifierRichMineralField", RichMineralField},
    {"PurifierRichMineralField750", RichMineralField},
    {"PurifierVespeneGeyser", VespeneGeyser},
    {"ShakurasVespeneGeyser", VespeneGeyser},
    {"PurifierRichVespeneGeyser", RichVespeneGeyser},
};

const char* amountConstantOf(int kind) {
    return isGeyserKind(kind) ? kGeyserAmount : kMineralAmount;
}

// Leaves kind untouched when no entry matches, so findKind can go on to the next table.
template <std::size_t N>
bool findIn(const NamedResourceType (&table)[N], const std::string& unitType, int& kind) {
    for (const NamedResourceType& entry : table) {
        if (unitType == entry.unitType) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

// The other dialect's rich mineral name is in neither table: "RichMineralField" is no resource in
// mode 1, nor "HighYieldMineralField" in mode 2.
bool findKind(int mode, const std::string& unitType, int& kind) {
    const char* richMineralType = mode == 1 ? "HighYieldMineralField" : "RichMineralField";
    if (unitType == richMineralType) {
        kind = RichMineralField;
        return true;
    }
    if (findIn(kSharedTypes, unitType, kind)) return true;
    return mode == 2 && findIn(kCurrentTypes, unitType, kind);
}

// The decimal digits the name ends in, or an empty range.
const char* trailingNumber(const std::string& name) {
    std::size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    // Points into name's own buffer, so it is good only while name lives unchanged.
    // "MineralField750" stops at start 12 and gives "750"; a name without final digits gives the
    // terminator.
    return name.c_str() + start;
}

}  // namespace

bool findResourceType(int mode, const std::string& unitType, ResourceType& type) {
    int kind = MineralField;
    if (!findKind(mode, unitType, kind)) return false;
    type.kind = kind;
    type.defaultAmountConstant = amountConstantOf(kind);
    return true;
}

float defaultResourceAmount(const Configuration& settings, int mode, const std::string& unitType,
                            const ResourceType& type) {
    const char* number = trailingNumber(unitType);
    // The name's number wins over the settings here: "MineralFieldOpaque900" holds 900 whatever
    // defaultMineralAmount says.
    if (mode == 2 && *number != '\0') return static_cast<float>(std::strtod(number, nullptr));
    return getFloatConstant(settings, type.defaultAmountConstant);
}

}  // namespace mapvane_internal
