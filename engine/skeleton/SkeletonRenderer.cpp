/*
 * Draws a skeleton between its node's children and keeps its pose current. Setters change the
 * skeleton and then call the virtual refreshPose, so a subclass can bring in its own posing. visit
 * draws the children with negative z order, then the skeleton, then the rest; draw plays a list of
 * steps to the renderer and calls the slot hooks on the way. tickVisit follows the same
 * back-to-front order to number the nodes.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonDrawing.h"

namespace eng::skel {

namespace {
constexpr float kNoAlphaTest = 1.f;
constexpr float kChannelMax = 255.f;
} // namespace

SkeletonRenderer* SkeletonRenderer::create(const std::string& jsonPath, const std::string& atlasPath) {
    return createWithData(SkeletonDataCache::getInstance().get(jsonPath, atlasPath));
}

SkeletonRenderer* SkeletonRenderer::createWithData(std::shared_ptr<const SkeletonData> data) {
    return data ? createAutoreleased<SkeletonRenderer>(std::move(data)) : nullptr;
}

bool SkeletonRenderer::init(std::shared_ptr<const SkeletonData> data) {
    if (!data || !Node::init())
        return false;
    // The skeleton exists only once init has succeeded, and the other methods use it without a
    // check.
    skeleton_ = std::make_unique<Skeleton>(std::move(data));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

Vec2 SkeletonRenderer::getBonePosition(const std::string& name) const {
    const Bone* bone = skeleton_->findBone(name);
    return bone ? bone->getWorldPosition() : Vec2(0, 0);
}

Vec2 SkeletonRenderer::getSlotPosition(const std::string& name) const {
    const Slot* slot = skeleton_->findSlot(name);
    // This is the position of the slot's bone; an offset of the attachment shown in the slot is
    // not included.
    return slot ? slot->getBone().getWorldPosition() : Vec2(0, 0);
}

Vec2 SkeletonRenderer::getSlotScale(const std::string& name) const {
    const Slot* slot = skeleton_->findSlot(name);
    return slot ? Vec2(slot->getBone().getWorldScaleX(), slot->getBone().getWorldScaleY()) : Vec2(1, 1);
}

bool SkeletonRenderer::setSkin(const std::string& name) {
    if (!skeleton_->setSkin(name))
        return false;
    refreshPose();
    return true;
}

bool SkeletonRenderer::setAttachment(const std::string& slot, const std::string& attachment) {
    if (!skeleton_->setAttachment(slot, attachment))
        return false;
    refreshPose();
    return true;
}

bool SkeletonRenderer::replaceRegion(const std::string& slot, const std::string& attachment, RegionImage image) {
    if (!skeleton_->replaceRegion(slot, attachment, std::move(image)))
        return false;
    refreshPose();
    return true;
}

void SkeletonRenderer::setFlipX(bool flip) {
    // Sets the scale outright instead of negating it, so calling this twice with the same flag is
    // harmless, but an x scale of 2 becomes 1 or -1.
    skeleton_->setScaleX(flip ? -1.f : 1.f);
    refreshPose();
}

void SkeletonRenderer::setFlipY(bool flip) {
    skeleton_->setScaleY(flip ? -1.f : 1.f);
    refreshPose();
}

void SkeletonRenderer::refreshPose() {
    skeleton_->updateWorldTransform();
}

void SkeletonRenderer::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_)
        return;
    Mat4 transform;
    uint32_t flags = processParentFlags(parentTransform, parentFlags, transform);
    // The loops below split the children at the first z order that is not negative, which works
    // only on a sorted list.
    sortAllChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->getLocalZOrder() < 0; ++i)
        if (!isDrawnBySlot(children_[i]))
            children_[i]->visit(renderer, transform, flags);
    draw(renderer, transform, flags);
    // Continues with the same index: for z orders -2, -1, 0 and 3 the first loop stops at index 2,
    // the skeleton is drawn, and the last two children follow.
    for (; i < children_.size(); ++i)
        if (!isDrawnBySlot(children_[i]))
            children_[i]->visit(renderer, transform, flags);
}

void SkeletonRenderer::tickVisit(uint64_t& order, bool shown) {
    // Hiding is handed down to the children, yet hidden nodes are still visited and numbered; they
    // only miss onTickVisit.
    shown = shown && visible_;
    sortAllChildren();
    // Retained copies: a self-updating child may remove itself or a sibling.
    std::vector<Ptr<Node>> children(children_.begin(), children_.end());
    // The parent is checked again for each child, because the list is a copy and an earlier
    // callback may have taken that child out. Riders are skipped here and visited with their
    // slots.
    auto visitPlain = [&](bool negative) {
        for (const Ptr<Node>& child : children)
            if (child->getParent() == this && (child->getLocalZOrder() < 0) == negative && !isDrawnBySlot(child))
                child->tickVisit(order, shown);
    };
    visitPlain(true);
    // Numbered after the negative children and before the riders, matching the drawing order. If
    // order comes in as 10 and two children behind take one number each, this node gets 13.
    visitOrder_ = ++order;
    if (wantsTickVisit_ && shown) {
        // The callback may drop the last reference to this node, and the code in this block must
        // still return into a living object.
        Ptr<Node> keep(this);
        onTickVisit();
    }
    for (Slot* slot : skeleton_->getDrawOrder())
        if (Node* rider = slotRider(*slot); rider && rider->getParent() == this)
            rider->tickVisit(order, shown);
    visitPlain(false);
}

void SkeletonRenderer::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    Rgb c = getDisplayedColor();
    // Colour and opacity are scaled from 0..255 to 0..1, so an opacity of 51 gives an alpha of
    // 0.2.
    RgbaF tint(c.r / kChannelMax, c.g / kChannelMax, c.b / kChannelMax, getDisplayedOpacity() / kChannelMax);
    using Kind = DrawStep::Kind;
    // The order of the steps matters: a clip affects the regions between its begin and end steps.
    for (const DrawStep& step : collectDrawSteps(*skeleton_, tint)) {
        switch (step.kind) {
        case Kind::BeforeSlot: beforeSlot(renderer, transform, flags, *step.slot); break;
        case Kind::AfterSlot: afterSlot(renderer, transform, flags, *step.slot); break;
        case Kind::Region: {
            const RegionDraw& d = step.region;
            renderer.drawQuads(d.texture, nullptr, d.blend, &d.quad, 1, transform);
            break;
        }
        case Kind::BeginClip: {
            std::vector<Vertex> vertices;
            // The polygon only shapes the mask, so its points carry default colours and a zero
            // texture coordinate; step.fill indexes them as triangles.
            for (Vec2 p : step.polygon)
                vertices.push_back({Vec3(p, 0), Rgba(), Vec2(0, 0)});
            renderer.beginStencil(false, kNoAlphaTest, [&] {
                renderer.drawTriangles(nullptr, nullptr, BlendFunc::kAlphaNonPremultiplied, vertices.data(),
                                       vertices.size(), step.fill.data(), step.fill.size(), transform);
            });
            break;
        }
        case Kind::EndClip: renderer.endStencil(); break;
        }
    }
}

} // namespace eng::skel
