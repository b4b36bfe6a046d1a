#include "drawing/image_layout.h"

#include <algorithm>

namespace mapvane_internal {

namespace {

// The failure notice's longer line, the file name in the large font (at most 12
// pixels a character) or the reason in the small one (at most 8), with the
// summary's margins.
int failureNoticeWidth(const MapSummary& summary) {
    const int nameWidth = 12 * static_cast<int>(summary.failedFileName.size());
    const int reasonWidth = 8 * static_cast<int>(summary.failureReason.size());
    return 48 + std::max(nameWidth, reasonWidth);
}

}  // namespace

CellFrame resultImageFrame(const MapSummary& summary) {
    const MapPoint& low = summary.playableLowVertex;
    return CellFrame{{kMapLeft, kMapTop},
                     kImagePixelsPerCell,
                     summary.playableWidth,
                     summary.playableHeight,
                     low.x,
                     low.y};
}

PictureSize resultImageSize(const MapSummary& summary) {
    if (summary.playableWidth != 0) {
        const CellFrame frame = resultImageFrame(summary);
        return PictureSize{2 * kMapLeft + frame.pixelWidth(),
                           kMapTop + frame.pixelHeight() + kMapBelow};
    }
    if (summary.failureReason.empty()) return PictureSize{kEmptyImageSide, kEmptyImageSide};
    return PictureSize{std::max(kEmptyImageSide, failureNoticeWidth(summary)), kEmptyImageSide};
}

}  // namespace mapvane_internal
