// The footprint of one placed object, with its rotated variant when one is defined.
// A name beginning with '*' stands for every object name ending in the rest of it
// ("*Curtain"); an object's own name, when bound, comes before any such pattern.
#include "config/configuration.h"

namespace mapvane_internal {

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

bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The first pattern, in name order, whose ending the object's name has.
const FootprintDef* patternShape(const std::map<std::string, const FootprintDef*>& names,
                                 const std::string& name) {
    for (auto it = names.lower_bound("*"); it != names.end() && it->first[0] == '*'; ++it) {
        const std::string ending = it->first.substr(1);
        if (!ending.empty() && endsWith(name, ending)) return it->second;
    }
    return nullptr;
}

// The rotated variant of a name, then the name itself, by one way of looking up.
template <typename LookUp>
const FootprintDef* variantOrPlain(LookUp lookUp, const std::string& name, const char* suffix) {
    if (suffix) {
        if (const FootprintDef* rotated = lookUp(name + suffix)) return rotated;
    }
    return lookUp(name);
}

}  // namespace

const FootprintDef* findFootprint(const Configuration& settings, const std::string& kind,
                                  const std::string& objectName, float rotationDegrees) {
    const auto names = settings.footprints.find(kind);
    if (names == settings.footprints.end()) return nullptr;
    const auto& bound = names->second;
    const char* suffix = rotationSuffix(rotationDegrees);
    const auto own = [&](const std::string& name) { return boundShape(bound, name); };
    const auto pattern = [&](const std::string& name) { return patternShape(bound, name); };
    if (const FootprintDef* shape = variantOrPlain(own, objectName, suffix)) return shape;
    return variantOrPlain(pattern, objectName, suffix);
}

}  // namespace mapvane_internal
