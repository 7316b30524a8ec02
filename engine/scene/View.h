#pragma once
// The frame (the picture in pixels) and the design resolution that game code lays out in.
//
// With a fixed-width policy the design width fills the frame's width and the visible design height follows the
// frame's shape; fixed-height is the same the other way. Show-all fits the whole design inside the frame; no-border
// fills the frame and crops; exact-fit stretches.

#include "engine/core/Types.h"

namespace eng {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

class View {
public:
    void setFrameSize(Size frame);
    const Size& getFrameSize() const { return frame_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The part of the design space that the frame shows.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // The viewport of the design resolution within the frame, in frame pixels, origin at the bottom left.
    Rect getViewport() const;

    // Where the frame is shown in the window, in window pixels from the bottom left; by default the frame itself.
    // A desktop window letterboxes the frame, so the renderer takes its viewport and scissors through this.
    void setWindowPlacement(const Rect& windowPixels) { placement_ = windowPixels; }
    void clearWindowPlacement() { placement_ = Rect(); }
    Rect getWindowPlacement() const;
    // `getViewport` in window pixels, origin at the bottom left.
    Rect getViewportInWindow() const;

    // Frame pixels from the top left to design coordinates (y up), and back.
    Vec2 frameToDesign(Vec2 framePixel) const;
    Vec2 designToFrame(Vec2 design) const;

private:
    void update();

    Size frame_{720, 1280};
    Size design_{720, 1280};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1, scaleY_ = 1;
    Rect placement_;
};

} // namespace eng
