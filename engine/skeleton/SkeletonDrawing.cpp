/*
 * Turns a posed skeleton into a flat list of steps to carry out in order. collectDrawSteps walks
 * the slots in draw order, asks makeRegionDraw for the quad of a slot without a clipping
 * attachment, and tracks at most one open clip in two local variables. makeRegionDraw multiplies
 * the colours, settles whether they are premultiplied and picks the matching blend factors through
 * blendFuncFor.
 */
#include "engine/skeleton/SkeletonDrawing.h"

#include "engine/skeleton/Triangulator.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {

namespace {
// GL blend factors by number, as BlendFunc keeps them.
constexpr uint32_t kOne = 1;
constexpr uint32_t kOneMinusSrcColor = 0x0301;
constexpr uint32_t kSrcAlpha = 0x0302;
constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kDstColor = 0x0306;

uint8_t byte(float unit) {
    // Clamping comes first so the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.f, 1.f) * 255.f));
}
} // namespace

BlendFunc blendFuncFor(BlendMode mode, bool premultiplied) {
    // Only Normal and Additive use this factor; Multiply and Screen take the same pair for both
    // kinds of picture.
    uint32_t src = premultiplied ? kOne : kSrcAlpha;
    switch (mode) {
    case BlendMode::Normal: return {src, kOneMinusSrcAlpha};
    case BlendMode::Additive: return {src, kOne};
    case BlendMode::Multiply: return {kDstColor, kOneMinusSrcAlpha};
    case BlendMode::Screen: return {kOne, kOneMinusSrcColor};
    }
    return {src, kOneMinusSrcAlpha};
}

bool makeRegionDraw(const Skeleton& skeleton, const Slot& slot, const RgbaF& tint, RegionDraw& out) {
    const Attachment* a = slot.getAttachment();
    if (!a || a->getKind() != AttachmentKind::Region)
        return false;
    const auto& region = static_cast<const RegionAttachment&>(*a);
    const RgbaF& sk = skeleton.getColor();
    const RgbaF& sl = slot.getColor();
    const RgbaF& at = region.getColor();
    float alpha = tint.a * sk.a * sl.a * at.a;
    // This comes before resolveTexture, so an invisible region asks for no texture, and `out` is
    // still untouched.
    if (alpha <= 0)
        return false;
    const RegionImage& image = region.getImage();
    Texture2D* texture = image.resolveTexture();
    bool premultiplied = texture ? texture->hasPremultipliedAlpha() : image.premultipliedAlpha;
    float r = tint.r * sk.r * sl.r * at.r, g = tint.g * sk.g * sl.g * at.g, b = tint.b * sk.b * sl.b * at.b;
    // Normal and Additive then use kOne as the source factor, so alpha must already be in the
    // colour: red 1 at alpha 0.5 is stored as 128.
    if (premultiplied) {
        r *= alpha;
        g *= alpha;
        b *= alpha;
    }
    Rgba color(byte(r), byte(g), byte(b), byte(alpha));
    auto corners = region.computeWorldVertices(slot.getBone());
    const auto& uvs = region.getUVs();
    // This order has to match the one in which the corners and UVs are given.
    Vertex* v[RegionAttachment::kCorners] = {&out.quad.bl, &out.quad.br, &out.quad.tl, &out.quad.tr};
    for (int i = 0; i < RegionAttachment::kCorners; ++i)
        *v[i] = Vertex{Vec3(corners[i], 0), color, uvs[i]};
    out.blend = blendFuncFor(slot.getData().blend, premultiplied);
    out.texture = texture;
    return true;
}

std::vector<DrawStep> collectDrawSteps(const Skeleton& skeleton, const RgbaF& tint) {
    using Kind = DrawStep::Kind;
    std::vector<DrawStep> steps;
    int clipEnd = -1;
    bool clipping = false;
    for (const Slot* slot : skeleton.getDrawOrder()) {
        steps.push_back({Kind::BeforeSlot, slot, {}, {}, {}});
        const Attachment* a = slot->getAttachment();
        if (a && a->getKind() == AttachmentKind::Clipping) {
            if (!clipping) {
                const auto& clip = static_cast<const ClippingAttachment&>(*a);
                DrawStep step{Kind::BeginClip, slot, {}, clip.computeWorldVertices(slot->getBone()), {}};
                step.fill = triangulatePolygon(step.polygon);
                steps.push_back(std::move(step));
                clipping = true;
                clipEnd = clip.getEndSlot();
            }
        } else {
            DrawStep step{Kind::Region, slot, {}, {}, {}};
            if (makeRegionDraw(skeleton, *slot, tint, step.region))
                steps.push_back(std::move(step));
        }
        steps.push_back({Kind::AfterSlot, slot, {}, {}, {}});
        // Tested after the slot's own steps, so the end slot is still clipped. The index is the
        // slot's own, not its place in the draw order; an end of -1 matches no slot and leaves the
        // clip to the close after the loop.
        if (clipping && slot->getIndex() == clipEnd) {
            steps.push_back({Kind::EndClip, slot, {}, {}, {}});
            clipping = false;
        }
    }
    if (clipping)
        steps.push_back({Kind::EndClip, nullptr, {}, {}, {}});
    return steps;
}

} // namespace eng::skel
