#pragma once
// Places the frame in a window of any shape: as large as fits, centred, its shape kept, bars on the other sides.
// Window and frame points here are pixels from the top left; the window's are drawable pixels, which on a high-DPI
// display are more than the window's points.

#include "engine/core/Types.h"

#include <optional>

namespace eng {

class Letterbox {
public:
    void setFrameSize(Size frame);
    void setWindowSize(Size drawablePixels);
    Size getFrameSize() const { return frame_; }

    // Where the frame sits in the window, top left origin.
    Rect getPlacement() const { return placement_; }
    // The same place measured from the bottom left, as GL viewports are.
    Rect getPlacementFromBottom() const;
    float getScale() const { return scale_; }

    // A window pixel in frame pixels; empty when it falls on a bar.
    std::optional<Vec2> windowToFrame(Vec2 windowPixel) const;
    // The same, but a point on a bar is pulled to the nearest edge of the frame (a drag that slips off the frame).
    Vec2 windowToFrameClamped(Vec2 windowPixel) const;

    // The largest window of the frame's shape within `available` (both in the same units).
    static Size fit(Size frame, Size available);

private:
    void update();

    Size frame_{720, 1280};
    Size window_{720, 1280};
    Rect placement_{0, 0, 720, 1280};
    float scale_ = 1;
};

} // namespace eng
