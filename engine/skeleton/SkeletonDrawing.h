#pragma once
// Turning a posed skeleton into what the renderer draws, apart from the renderer itself so it can be checked
// without GL.

#include "engine/render/RenderTypes.h"
#include "engine/skeleton/Skeleton.h"

#include <cstdint>
#include <vector>

namespace eng::skel {

struct RegionDraw {
    Quad quad;
    BlendFunc blend;
    Texture2D* texture = nullptr; // null draws untextured
};

// Blending for a slot's mode; premultiplied pictures carry their alpha in the colour already.
BlendFunc blendFuncFor(BlendMode mode, bool premultipliedAlpha);

// The quad of a slot that shows a region, in skeleton space, coloured by `tint` (the node's colour and opacity) times
// the skeleton's, the slot's and the attachment's colours. False when the slot shows no region or shows it fully
// transparent. Whether colour is premultiplied by alpha is the texture's to say; without a texture the atlas page's
// setting counts.
bool makeRegionDraw(const Skeleton& skeleton, const Slot& slot, const RgbaF& tint, RegionDraw& out);

// One thing to do while drawing a skeleton, in order.
struct DrawStep {
    enum class Kind { BeforeSlot, Region, BeginClip, EndClip, AfterSlot };
    Kind kind;
    const Slot* slot;
    RegionDraw region;          // Region
    std::vector<Vec2> polygon;  // BeginClip: the clipping shape in skeleton space
    std::vector<uint16_t> fill; // BeginClip: its triangles
};

// Every slot in draw order gets BeforeSlot and AfterSlot, also when it shows nothing; between them its region, if
// any and visible. A clipping attachment opens a clip that closes after its end slot (or after the last slot);
// clips do not nest, so a clipping attachment met inside a clip is ignored.
std::vector<DrawStep> collectDrawSteps(const Skeleton& skeleton, const RgbaF& tint);

} // namespace eng::skel
