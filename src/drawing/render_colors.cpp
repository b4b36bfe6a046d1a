/*
 * Looks up named colours and mixes them into opaque 32-bit values with red, green and blue in the
 * lower three bytes. The gradients all come down to blendColor, which works on one channel at a
 * time.
 */
#include "drawing/render_colors.h"

#include <algorithm>
#include <cmath>

#include "config/configuration.h"

namespace mapvane_internal {

namespace {

// Clamping first keeps the result within 0..255, so that packed can shift the bytes together
// without one spilling into the next; 0.5 gives 128.
UV::Color32 colorByte(float component) {
    const float clamped = std::min(1.0f, std::max(0.0f, component));
    return static_cast<UV::Color32>(std::lround(clamped * 255.0f));
}

UV::Color32 packed(const Color& color) {
    return 0xFF000000u | colorByte(color.r) << 16 | colorByte(color.g) << 8 | colorByte(color.b);
}

float channel(UV::Color32 color, int shift) { return static_cast<float>((color >> shift) & 0xFFu); }

}  // namespace

UV::Color32 settingColor(const std::string& name) { return settingColor(*startUpSettings(), name); }

UV::Color32 settingColor(const Configuration& settings, const std::string& name) {
    // The given settings are searched first, so their colour wins over a default of the same name.
    for (const Configuration* configuration : {&settings, &builtInDefaults()}) {
        const auto found = configuration->colors.find(name);
        if (found != configuration->colors.end()) return packed(found->second);
    }
    return 0xFF000000u;
}

UV::Color32 blendColor(UV::Color32 a, UV::Color32 b, float t) {
    const float s = std::min(1.0f, std::max(0.0f, t));
    UV::Color32 result = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        // The difference is taken in float because a channel may fall: from 200 to 100 at 0.25
        // gives 175.
        const float mixed = channel(a, shift) + (channel(b, shift) - channel(a, shift)) * s;
        result |= static_cast<UV::Color32>(std::lround(mixed)) << shift;
    }
    return result;
}

UV::Color32 dimmedColor(UV::Color32 color) { return blendColor(0xFF000000u, color, 0.5f); }

UV::Color32 opennessGradientColor(float openness, float renderMax) {
    const UV::Color32 stops[] = {settingColor("opennessLow"), settingColor("opennessMid1"),
                                 settingColor("opennessMid2"), settingColor("opennessHigh")};
    // A maximum of zero or less would spoil the division, so it counts as the top of the gradient.
    const float t = renderMax > 0.0f ? std::min(1.0f, std::max(0.0f, openness / renderMax)) : 1.0f;
    const float scaled = t * 3.0f;
    // At the maximum, scaled is 3; the cap keeps segment at 2, so stops[3] is reached with a
    // fraction of 1 and stops[4] is never read.
    const int segment = std::min(2, static_cast<int>(scaled));
    return blendColor(stops[segment], stops[segment + 1], scaled - static_cast<float>(segment));
}

UV::Color32 groundShareColor(float share) {
    // A share of 75 is halfway between the two colours; shares below 50 are clamped to influence1.
    return blendColor(settingColor("influence1"), settingColor("influence2"),
                      (share - 50.0f) / 50.0f);
}

}  // namespace mapvane_internal
