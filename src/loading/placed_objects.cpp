/*
 * Turns the children of the placed-objects XML into start locations, resources and watchtowers on
 * the map, and queues footprint requests in PendingStamps without changing a layer itself. The
 * root's version attribute picks mode 1 or 2, and with it the dialect of names used for reading.
 * processObject takes a child's position and facing, then passes it by element name to the point,
 * doodad or unit reader. DataOfTypes travels along with the queue, the optional game data and the
 * amounts already looked up. Limits on start locations and the warning about surplus resources are
 * settled after the last child.
 */
#include "loading/placed_objects.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "config/configuration.h"
#include "config/number_text.h"
#include "loading/map_files.h"
#include "loading/object_footprints.h"
#include "loading/resource_types.h"
#include "loading/xml_document.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

constexpr const char* kObjectsFile = kObjectsFileName;

// The element, attribute and type names one dialect reads.
struct ObjectDialect {
    const char* doodadElement;
    const char* pointElement;
    const char* unitElement;
    const char* typeAttribute;
    const char* positionAttribute;
    const char* rotationAttribute;
    const char* unitTypeAttribute;
    const char* resourcesAttribute;
    const char* flagElement;  // null: the dialect has no flags
    const char* watchtowerType;
    // Units of these types are dropped before anything is queued, so they leave neither a stamp
    // nor a resource.
    std::initializer_list<const char*> ignoredUnitTypes;
};

const ObjectDialect kLowerCaseDialect{"Doodad",   "Point",       "Unit",     "type",
                                      "position", "rotation",    "unitType", "resources",
                                      nullptr,    "Observatory", {}};
// Observatory is the watchtower of the other dialect but an ignored unit here, so the two tables
// can't share their unit names.
const ObjectDialect kCapitalisedDialect{"ObjectDoodad",
                                        "ObjectPoint",
                                        "ObjectUnit",
                                        "Type",
                                        "Position",
                                        "Rotation",
                                        "UnitType",
                                        "Resources",
                                        "Flag",
                                        "XelNagaTower",
                                        {"Observatory", "HighYieldMineralField"}};

// Modes other than 1 and 2 are a fault of the caller; readPlacedObjectsXml turns away an unknown
// version before it gets here.
const ObjectDialect& dialectOf(int mode) {
    if (mode == 1) return kLowerCaseDialect;
    if (mode == 2) return kCapitalisedDialect;
    analysisFault("Unknown object processing mode?\n");
}

// Current maps write the identifier as "Id"; older ones as "id".
const char* identifierOf(const pugi::xml_node& element) {
    if (const char* id = attributeText(element, "id")) return id;
    if (const char* id = attributeText(element, "Id")) return id;
    return "(none)";
}

// Farther than any map reaches, and small enough for every frame of a point to fit an int.
constexpr float kMaxObjectCoordinate = 1.0e6f;

bool isSaneCoordinate(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxObjectCoordinate; }

// x and y of "x,y,z"; false when the attribute is missing, holds no two numbers, or
// a coordinate is not finite or lies beyond kMaxObjectCoordinate.
bool readPosition(const pugi::xml_node& element, const ObjectDialect& dialect, float& x, float& y) {
    const char* text = attributeText(element, dialect.positionAttribute);
    float z = 0.0f;
    // Two numbers are enough, so "12.5,40" is accepted; z is parsed but not used. x and y may
    // already be overwritten when this returns false.
    return text && std::sscanf(text, "%f,%f,%f", &x, &y, &z) >= 2 && isSaneCoordinate(x) &&
           isSaneCoordinate(y);
}

float readFacing(const pugi::xml_node& element, const ObjectDialect& dialect) {
    // A missing or unreadable rotation stays at 0 radians, which facingDegrees turns into 270, the
    // unturned direction, so such an object is stamped without a turn.
    float radians = 0.0f;
    if (const char* text = attributeText(element, dialect.rotationAttribute)) {
        std::sscanf(text, "%f", &radians);
    }
    return facingDegrees(radians);
}

// A null name matches no element, which lets a dialect leave a name out.
bool isNamed(const pugi::xml_node& element, const char* name) {
    return name && std::strcmp(element.name(), name) == 0;
}

// Point types other than these two are ignored without a message.
void processPoint(MapAnalysis& map, const char* type, const MapPoint& point,
                  PendingStamps& pending) {
    const std::string pointType = type;
    if (pointType == "StartLoc") {
        auto start = std::make_unique<StartLocation>();
        // Assigns the MapPoint part alone; the other fields of the new StartLocation keep their
        // initial values.
        static_cast<MapPoint&>(*start) = point;
        map.startLocations.push_back(std::move(start));
    } else if (pointType == "BlockPathing") {
        pending.blockPathingPoints.push_back(point);
    }
}

// Queues one request per kind, all with the same place, facing, type and role. The first is
// marked, so that work done once per object can tell it from the rest.
void appendStamps(PendingStamps& pending, const MapPoint& point, float facing, const char* typeName,
                  PlacedRole role, std::initializer_list<const char*> kinds) {
    bool first = true;
    for (const char* kind : kinds) {
        pending.stamps.push_back({point, facing, kind, typeName, role, first});
        first = false;
    }
}

// A doodad whose map maker switched its footprint off leaves the layers alone.
bool footprintSwitchedOff(const pugi::xml_node& doodad, const ObjectDialect& dialect) {
    // Without flags in the dialect the footprint is always on.
    if (!dialect.flagElement) return false;
    for (pugi::xml_node flag = firstChildElement(doodad, dialect.flagElement); flag;
         flag = nextSiblingElement(flag, dialect.flagElement)) {
        const char* index = attributeText(flag, "Index");
        const char* value = attributeText(flag, "Value");
        // Both attributes must be present and match exactly; a flag with another value, or without
        // one, leaves the footprint on and the search goes on to the next flag.
        if (index && value && std::string(index) == "NoDoodadFootprint" &&
            std::string(value) == "1") {
            return true;
        }
    }
    return false;
}

void processDoodad(const pugi::xml_node& doodad, const ObjectDialect& dialect, const char* type,
                   const MapPoint& point, float facing, PendingStamps& pending) {
    // Returning before the queue is touched keeps the doodad from every later stamping pass,
    // whichever source its footprint comes from.
    if (footprintSwitchedOff(doodad, dialect)) return;
    appendStamps(pending, point, facing, type, PlacedRole::Doodad, {"doodad", "nobuild", "losb"});
}

// The game's data of one reading of the file, with what it said of each resource type,
// and the stamps the reading queues.
struct DataOfTypes {
    // A reference, so the caller's queue has to outlive this object and receives the stamps
    // directly.
    PendingStamps& pending;
    const GameData* gameData = nullptr;  // null: none
    // An empty optional means the type was looked up and nothing was found; a type not looked up
    // yet has no entry.
    std::map<std::string, std::optional<float>> contents;
    std::size_t resourcesLeftOut = 0;  // beyond kMaxResources
};

// What the data starts the type with, looked up once per type.
std::optional<float> contentsOf(DataOfTypes& data, const std::string& unitType) {
    const auto known = data.contents.find(unitType);
    if (known != data.contents.end()) return known->second;
    float amount = 0.0f;
    std::optional<float> contents;
    if (data.gameData && resourceContents(*data.gameData, unitType, amount)) contents = amount;
    data.contents.emplace(unitType, contents);
    return contents;
}

// Whether the user's own constants set the type's default amount.
bool userSetsDefaultAmount(const Configuration& settings, const ResourceType& type) {
    return settings.floatConstants.count(type.defaultAmountConstant) > 0;
}

// The resources attribute when it holds a plain amount; otherwise, with a warning when
// it holds anything else, what the type's resource behaviour starts with, else the
// type's default amount.
float resourceAmount(const Configuration& settings, int mode, const std::string& unitType,
                     const ResourceType& type, const pugi::xml_node& unit, const char* amountText,
                     DataOfTypes& data) {
    float amount = 0.0f;
    // A valid amount on the unit itself wins over everything else, even over the user's constants.
    if (amountText && parseResourceAmount(amountText, amount)) return amount;
    // A missing attribute is normal and passes silently; text that does not parse is reported and
    // then treated as missing.
    if (amountText) {
        logWarning("PlacedObject id=%s has an invalid resource amount '%s', using the default.\n",
                   identifierOf(unit), amountText);
    }
    // The user's constant goes before the game's data. With no amount on the unit, a constant set
    // by the user skips the lookup, and defaultResourceAmount decides.
    if (!userSetsDefaultAmount(settings, type)) {
        if (const std::optional<float> contents = contentsOf(data, unitType)) return *contents;
    }
    return defaultResourceAmount(settings, mode, unitType, type);
}

void appendResource(MapAnalysis& map, int mode, const std::string& unitType,
                    const ResourceType& type, const pugi::xml_node& unit, const char* amountText,
                    const MapPoint& point, DataOfTypes& data) {
    auto resource = std::make_unique<Resource>();
    static_cast<MapPoint&>(*resource) = point;
    // Read from the map at this moment, so the cliff levels have to be in place before the objects
    // are read.
    resource->cliffLevel = map.cliffLevelAt(point);
    resource->kind = type.kind;
    // Dereferences the map's settings, which therefore must be set before any resource is read.
    resource->amount = resourceAmount(*map.settings, mode, unitType, type, unit, amountText, data);
    map.resources.push_back(std::move(resource));
}

// The object's facing and where it stands, as every unit reader needs them.
struct PlacedUnit {
    pugi::xml_node element;
    const char* type;
    MapPoint point;
    float facing = 0.0f;
};

// Sorts the unit into tower, resource or other, queues its stamps and then records towers and
// resources on the map. The order of the checks matters: ignored types go first, and the resource
// limit is tested before anything is queued.
void processUnit(MapAnalysis& map, int mode, const ObjectDialect& dialect, const PlacedUnit& unit,
                 DataOfTypes& data) {
    const std::string unitType = unit.type;
    for (const char* ignored : dialect.ignoredUnitTypes) {
        if (unitType == ignored) return;
    }
    ResourceType resourceType;
    const bool tower = unitType == dialect.watchtowerType;
    // The tower test comes first, so a tower's type is never looked up as a resource. The mode is
    // passed on because resource types are looked up per dialect.
    const bool resource = !tower && findResourceType(mode, unitType, resourceType);
    // A resource over the limit leaves no stamps either, so the layers show no blocked cells for a
    // resource that the map does not list. Towers and other units are not held back by it.
    if (resource && map.resources.size() >= kMaxResources) {
        ++data.resourcesLeftOut;
        return;
    }
    const PlacedRole role = tower      ? PlacedRole::Watchtower
                            : resource ? PlacedRole::Resource
                                       : PlacedRole::OtherUnit;
    // All units get the same list of kinds, because the type alone does not say here which of them
    // apply; the role goes along for stamping by the game's data.
    appendStamps(data.pending, unit.point, unit.facing, unit.type, role,
                 {"destruct", "unit", "resource", "nobuildmain", "nobuild", "losb"});
    if (tower) {
        auto watchtower = std::make_unique<Watchtower>();
        static_cast<MapPoint&>(*watchtower) = unit.point;
        watchtower->visionRadius = 22.0f;
        map.watchtowers.push_back(std::move(watchtower));
        return;
    }
    // Other units, such as destructible ones, have nothing to record beyond their stamps.
    if (!resource) return;
    appendResource(map, mode, unitType, resourceType, unit.element,
                   attributeText(unit.element, dialect.resourcesAttribute), unit.point, data);
}

// Every later pass works on each start location, or each pair of them; 2,000 of them
// once took two minutes.
void keepFirstStartLocations(MapAnalysis& map) {
    if (map.startLocations.size() <= kMaxStartLocations) return;
    logWarning(
        "%s places %zu start locations, more than the %zu of any map; only the first %zu "
        "are used.\n",
        kObjectsFile, map.startLocations.size(), kMaxStartLocations, kMaxStartLocations);
    // Shrinking destroys the pointers at the end, so the locations that come first in the file
    // survive.
    map.startLocations.resize(kMaxStartLocations);
}

// 1 for "version", 2 for "Version", 0 for neither.
int processingModeOf(const pugi::xml_node& placedObjects) {
    // The presence of the attribute decides, not its value. Lower case wins if both are there.
    if (attributeText(placedObjects, "version")) return 1;
    if (attributeText(placedObjects, "Version")) return 2;
    return 0;
}

void processObject(MapAnalysis& map, int mode, const pugi::xml_node& element, DataOfTypes& data) {
    const ObjectDialect& dialect = dialectOf(mode);
    // Checked before the position, as a group would otherwise be logged as an object without one.
    if (std::strcmp(element.name(), "Group") == 0) return;
    float x = 0.0f;
    float y = 0.0f;
    // Comes before the element name is looked at, so an element of an unknown name without a
    // position is logged too, while one with a position is passed over silently.
    if (!readPosition(element, dialect, x, y)) {
        // Skipped: an object without a place has nothing to add.
        logError("PlacedObject id=%s has no position.\n", identifierOf(element));
        return;
    }
    const float facing = readFacing(element, dialect);
    const MapPoint point = fromMapPosition(map.frame, x, y);
    if (isNamed(element, dialect.pointElement)) {
        // An object without a type attribute is skipped without a message, here and in the two
        // branches below.
        if (const char* type = attributeText(element, dialect.typeAttribute))
            processPoint(map, type, point, data.pending);
    } else if (isNamed(element, dialect.doodadElement)) {
        if (const char* type = attributeText(element, dialect.typeAttribute)) {
            processDoodad(element, dialect, type, point, facing, data.pending);
        }
    } else if (isNamed(element, dialect.unitElement)) {
        if (const char* type = attributeText(element, dialect.unitTypeAttribute)) {
            processUnit(map, mode, dialect, {element, type, point, facing}, data);
        }
    }
}

}  // namespace

// Reads one element by itself, with mode 1 or 2. The lookup state is new on each call, so amounts
// are not remembered between calls, and the start location limit is applied only when a whole file
// is read.
void processPlacedObject(MapAnalysis& map, int mode, const pugi::xml_node& element,
                         PendingStamps& pending, const GameData* gameData) {
    DataOfTypes data{pending, gameData, {}};
    processObject(map, mode, element, data);
}

float facingDegrees(float radians) {
    const double pi = 3.14159265358979323846;
    // Turns the angle back by a quarter: pi radians give 90 degrees, while 0 gives -90, which the
    // next line wraps to 270. One wrap is enough for angles from -1.5 pi up to 2.5 pi.
    double degrees = (static_cast<double>(radians) - pi / 2.0) * 180.0 / pi;
    if (degrees < 0.0) degrees += 360.0;
    return static_cast<float>(degrees);
}

int readPlacedObjectsXml(MapAnalysis& map, const std::vector<std::uint8_t>& bytes,
                         PendingStamps& pending, const GameData* gameData) {
    pugi::xml_document document;
    // This check and the two after it return before the map or the queue is touched, so a rejected
    // file leaves both as they were. A bad object further down is skipped and does not fail the
    // file.
    if (!parseXmlBytes(bytes, kObjectsFile, document)) return -1;
    const pugi::xml_node placedObjects = firstChildElement(document, "PlacedObjects");
    if (!placedObjects) {
        logWarning("%s is not valid.\n", kObjectsFile);
        return -1;
    }
    const int mode = processingModeOf(placedObjects);
    if (mode == 0) {
        logWarning("%s has an unknown version.\n", kObjectsFile);
        return -1;
    }
    // One state for the whole file, so each resource type is looked up at most once and the
    // surplus is counted over all objects.
    DataOfTypes data{pending, gameData, {}};
    for (pugi::xml_node child = firstChildElement(placedObjects); child;
         child = nextSiblingElement(child)) {
        processObject(map, mode, child, data);
    }
    // Runs after the loop, since start locations can stand anywhere among the objects.
    keepFirstStartLocations(map);
    if (data.resourcesLeftOut > 0) {
        logWarning(
            "%s places %zu resources, more than the %zu any map needs; only the first %zu "
            "are used.\n",
            kObjectsFile, map.resources.size() + data.resourcesLeftOut, kMaxResources,
            kMaxResources);
    }
    return 0;
}

// gameData may be null; resource amounts then come from the unit or the defaults.
int readPlacedObjects(MapAnalysis& map, const MapFiles& files, PendingStamps& pending,
                      const GameData* gameData) {
    std::vector<std::uint8_t> bytes;
    if (readMapFile(files, kObjectsFile, bytes) != 0) return -1;
    return readPlacedObjectsXml(map, bytes, pending, gameData);
}

}  // namespace mapvane_internal
