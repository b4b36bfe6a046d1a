#include "drawing/image_layout.h"

int imageX(const MapSummary& summary, float c) {
    const float column = c - summary.playableLowVertex.x + 1.0f;
    return kMapLeft + kImagePixelsPerCell * static_cast<int>(column);
}

int imageY(const MapSummary& summary, float r) {
    const int bottom = static_cast<int>(summary.playableLowVertex.y);
    return kMapTop + kImagePixelsPerCell * (bottom - static_cast<int>(r) + summary.playableHeight);
}

ImagePoint mapPositionPixel(const MapSummary& summary, float x, float y) {
    return ImagePoint{imageX(summary, static_cast<float>(static_cast<int>(x - 1.0f))),
                      imageY(summary, static_cast<float>(static_cast<int>(y + 1.0f)))};
}

UV::Rect cellSquare(const MapSummary& summary, int i, int j, UV::Color32 color) {
    const int left = kMapLeft + kImagePixelsPerCell * i;
    const int top = kMapTop + kImagePixelsPerCell * (summary.playableHeight - 1 - j);
    return UV::solidRect(left, top, left + kImagePixelsPerCell, top + kImagePixelsPerCell, color,
                         true);
}
