// Which placed unit types are mineral fields or geysers, of what kind, and how much
// they hold when the map gives no amount.
#pragma once

#include <string>

namespace mapvane_internal {

struct Configuration;

struct ResourceType {
    int kind = 0;                                 // a ResourceKind
    const char* defaultAmountConstant = nullptr;  // "defaultMineralAmount" or "defaultGeyserAmount"
};

// The resource type of a unit type in an objects dialect (1: lower-case names, 2:
// capitalised names); false when the unit type is no resource there. Only the
// capitalised dialect knows the resource types of current maps (MineralField750, ...).
bool findResourceType(int mode, const std::string& unitType, ResourceType& type);

// The amount of a resource placed without a resources attribute. In the capitalised
// dialect a type whose name ends in a number holds that many (MineralField750: 750);
// every other type holds the value of its default amount constant in settings.
float defaultResourceAmount(const Configuration& settings, int mode, const std::string& unitType,
                            const ResourceType& type);

}  // namespace mapvane_internal
