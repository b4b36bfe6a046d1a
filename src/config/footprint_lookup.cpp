// The footprint of one placed object, with its rotated variant when one is defined.
#include "config/configuration.h"

namespace {

// A rotation of about 90 degrees takes the variant named "__rot270cw", about 270
// degrees "__rot90cw". The 0.01 margins keep rotations of exactly 45, 135,
// 225 and 315 degrees with the range below them. Values outside the three ranges
// (negative ones too) take none.
const char* rotationSuffix(float rotationDegrees) {
    if (rotationDegrees > 45.01f && rotationDegrees <= 135.01f) return "__rot270cw";
    if (rotationDegrees > 135.01f && rotationDegrees <= 225.01f) return "__rot180cw";
    if (rotationDegrees > 225.01f && rotationDegrees <= 315.01f) return "__rot90cw";
    return nullptr;
}

const FootprintDef* boundShape(const std::map<std::string, const FootprintDef*>& names,
                               const std::string& name) {
    const auto found = names.find(name);
    return found == names.end() ? nullptr : found->second;
}

}  // namespace

const FootprintDef* findFootprint(const std::string& kind, const std::string& objectName,
                                  float rotationDegrees) {
    const auto names = fileConfiguration.footprints.find(kind);
    if (names == fileConfiguration.footprints.end()) return nullptr;
    if (const char* suffix = rotationSuffix(rotationDegrees)) {
        if (const FootprintDef* rotated = boundShape(names->second, objectName + suffix)) {
            return rotated;
        }
    }
    return boundShape(names->second, objectName);
}
