#pragma once
// Where the in-level step kinds keep their values in "teachData.bin": types 6 and 7 share one layout of 30 slots,
// type 8 moves the finger's and the tip's slots to make room for its moving finger and has 31.

namespace zorm::teachslot {

struct Layout {
    int mask = 0, opacity = 1, hole = 2, threshold = 3, holeShow = 4, holeHide = 5, finger = 6;
    int fingerMoves = -1, moveSeconds = -1;
    int fingerOffset, fingerShow, fingerHide, minFrames, autoFrame;
    int showTip, tip, tipRect, tipAt, background, tipAnimation, insetOrigin, insetSize, margin, tipSize, tipShow,
        tipHide;
    int passThrough = -1, anyTouch = -1;
    int skip = 26, skipAt = 27, form = 28, target = 29, swapCells = -1;
};

// Types 6 and 7; `target` is the element name (6) or the cells (7).
inline constexpr Layout kHighlight = [] {
    Layout l;
    l.fingerOffset = 7, l.fingerShow = 8, l.fingerHide = 9, l.minFrames = 10, l.autoFrame = 11;
    l.showTip = 12, l.tip = 13, l.tipRect = 14, l.tipAt = 15, l.background = 16, l.tipAnimation = 17;
    l.insetOrigin = 18, l.insetSize = 19, l.margin = 20, l.tipSize = 21, l.tipShow = 22, l.tipHide = 23;
    l.passThrough = 24, l.anyTouch = 25;
    return l;
}();

// Type 8: `target` holds the highlighted cells, `swapCells` the cell to drag from and the one to drag to.
inline constexpr Layout kSwap = [] {
    Layout l;
    l.fingerMoves = 7, l.moveSeconds = 8, l.fingerOffset = 9, l.fingerShow = 10, l.fingerHide = 11;
    l.minFrames = 12, l.autoFrame = -1;
    l.showTip = 14, l.tip = 15, l.tipRect = 16, l.tipAt = 17, l.background = 18, l.tipAnimation = 19;
    l.insetOrigin = 20, l.insetSize = 21, l.margin = 22, l.tipSize = 23, l.tipShow = 24, l.tipHide = 25;
    l.swapCells = 30;
    return l;
}();

} // namespace zorm::teachslot
