/*
 * Ties a running skeleton to ordinary scene nodes, to sounds and to edits of its animation data.
 * Every creation path ends in the overload that takes the runtime's skeleton data, and `init` then
 * sizes a table with one entry per slot that stays empty until a clip node is asked for. Each pose
 * refresh copies bone and slot state into the clip nodes that exist, and the drawing hook visits
 * them after their slot. Sound events are taken out of the event flow on the way to the listeners.
 * Timeline edits reach through const into data that other nodes may share, so they are not local
 * to one node.
 */
#include "Classes/zormCore/component/animation/SkeletonAnimation.h"

#include "Classes/zormCore/component/animation/AnimationSound.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cmath>

namespace zq {

using namespace eng::skel;

namespace {
constexpr float kChannelMax = 255.f;

// Clamping comes first because converting a float outside the byte's range is undefined. A value
// of 1.2 becomes 1 and gives 255; 0.5 gives 127.5, which rounds away from zero to 128.
uint8_t channel(float unit) {
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.f, 1.f) * kChannelMax));
}

// Every event keyed in the entry's animation, in time order.
const std::vector<Event>* keyedEvents(const TrackEntryPtr& entry) {
    if (!entry)
        return nullptr;
    // An animation without an event timeline answers null, just like a missing entry, so callers
    // need a single test. The result points at the timeline's own list and must not be kept beyond
    // it.
    const EventTimeline* timeline = entry->getAnimation().getEventTimeline();
    return timeline ? &timeline->getEvents() : nullptr;
}
} // namespace

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& name, const std::string& atlasName) {
    return createWithData(EditorDataManager::getInstance().getSpineAnimationDataBy(name, atlasName));
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<SpineAnimationData> shared) {
    if (!shared || !shared->getSkeletonData())
        return nullptr;
    // This picks the overload for plain skeleton data. The share is attached only once a node
    // exists; a failed creation simply drops it.
    SkeletonAnimation* node = createWithData(shared->getSkeletonData());
    if (node)
        node->shared_ = std::move(shared);
    return node;
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
    return data ? eng::createAutoreleased<SkeletonAnimation>(std::move(data)) : nullptr;
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonPath, const std::string& atlasPath) {
    return createWithData(SkeletonDataCache::getInstance().get(jsonPath, atlasPath));
}

bool SkeletonAnimation::init(std::shared_ptr<const SkeletonData> data) {
    // The base must be initialised first, since the slot count below is read from the skeleton
    // data it takes over.
    if (!SkeletonNode::init(std::move(data)))
        return false;
    // The index in this table is the slot index, and its size is also the upper bound that
    // `validSlot` checks. Entries start out null.
    clipNodes_.resize(getSkeletonData()->getSlots().size());
    return true;
}

SkeletonAnimation* SkeletonAnimation::clone() const {
    // A node made through the framework cache hands its share on, so the copy keeps the atlas
    // alive too; any other node passes only its skeleton data.
    SkeletonAnimation* copy = shared_ ? createWithData(shared_) : createWithData(getSkeletonData());
    if (!copy)
        return nullptr;
    // Only the current entry of each track is carried over. Entries queued behind it and nodes
    // riding on slots stay with the source.
    for (int track = 0; track < AnimationState::kMaxTracks; ++track) {
        TrackEntryPtr entry = getCurrent(track);
        if (!entry)
            continue;
        TrackEntryPtr again = copy->setAnimation(track, entry->getAnimationName(), entry->getLoop());
        // `setAnimation` answers a new entry, so its speed and position have to be copied
        // afterwards.
        again->setTimeScale(entry->getTimeScale());
        again->setTrackTime(entry->getTrackTime());
    }
    copy->setTimeScale(getTimeScale());
    copy->getSkeleton().update(getSkeleton().getTime());
    // Posing comes last: it applies the track times set above, which would otherwise not show
    // until the next refresh.
    copy->refreshPose();
    return copy;
}

std::vector<const Skin*> SkeletonAnimation::getSkins() const {
    // The pointers are borrowed from the skeleton data and stay valid only as long as it does.
    std::vector<const Skin*> skins;
    for (const auto& skin : getSkeletonData()->getSkins())
        skins.push_back(skin.get());
    return skins;
}

const Event* SkeletonAnimation::findEvent(const TrackEntryPtr& entry, const std::string& name) const {
    return entry ? entry->getAnimation().findEvent(name) : nullptr;
}

const EventData* SkeletonAnimation::findSoundEventData() const {
    for (const auto& data : getSkeletonData()->getEvents())
        if (!data->audioPath.empty())
            return data.get();
    return nullptr;
}

const EventData* SkeletonAnimation::findSoundEventData(const std::string& name) const {
    const EventData* data = findEventData(name);
    return data && !data->audioPath.empty() ? data : nullptr;
}

const Event* SkeletonAnimation::findSoundEvent(const TrackEntryPtr& entry) const {
    if (const auto* events = keyedEvents(entry))
        for (const Event& e : *events)
            if (e.data && !e.getAudioPath().empty())
                return &e;
    return nullptr;
}

const Event* SkeletonAnimation::findSoundEvent(const TrackEntryPtr& entry, const std::string& name) const {
    if (const auto* events = keyedEvents(entry))
        for (const Event& e : *events)
            if (e.data && !e.getAudioPath().empty() && e.getName() == name)
                return &e;
    return nullptr;
}

// Answering true marks the event as used up. That also holds for a stop whose path has no kept id,
// while events without data or a path go on to the listeners.
bool SkeletonAnimation::consumeEvent(const TrackEntryPtr&, const Event& event) {
    if (!event.data || event.getAudioPath().empty())
        return false;
    const std::string& path = event.getAudioPath();
    // The volume only chooses between start and stop; its size is not passed to `play`. The map
    // holds one id per path, so a repeated start replaces the id kept before.
    if (event.volume > 0) {
        playingSounds_[path] = animationSound::play(path);
    } else if (auto it = playingSounds_.find(path); it != playingSounds_.end()) {
        animationSound::stop(it->second);
        playingSounds_.erase(it);
    }
    return true;
}

int SkeletonAnimation::slotIndex(const std::string& name) const {
    return getSkeletonData()->findSlotIndex(name);
}

bool SkeletonAnimation::validSlot(int slot) const {
    // With 5 slots, 0 to 4 pass while -1 and 5 fail, so an index from a failed name lookup can be
    // handed straight to the slot methods.
    return slot >= 0 && static_cast<std::size_t>(slot) < clipNodes_.size();
}

ClippingNode* SkeletonAnimation::findClipNode(int slot) const {
    return validSlot(slot) ? clipNodes_[static_cast<std::size_t>(slot)].get() : nullptr;
}

ClippingNode* SkeletonAnimation::getClipNode(int slot) {
    if (!validSlot(slot))
        return nullptr;
    // A reference into the table, so that the assignment below stores the new node under its slot.
    auto& clip = clipNodes_[static_cast<std::size_t>(slot)];
    if (!clip) {
        clip = ClippingNode::create();
        // Cascading lets the slot's colour and opacity, set on the clip node at each pose, reach
        // the nodes inside it.
        clip->setCascadeColorEnabled(true);
        clip->setCascadeOpacityEnabled(true);
        addChild(clip.get());
        // Places the new node at once; otherwise it would sit at its default position until the
        // next pose refresh.
        placeClipNodes();
    }
    return clip.get();
}

eng::Node* SkeletonAnimation::findSlotNode(int slot) const {
    ClippingNode* clip = findClipNode(slot);
    // The slot node is simply the clip node's first child. A node added directly to an empty clip
    // node is therefore taken for the slot node, and `getSlotNode` then creates none.
    return clip && !clip->getChildren().empty() ? clip->getChildren().front() : nullptr;
}

eng::Node* SkeletonAnimation::getSlotNode(int slot) {
    if (eng::Node* found = findSlotNode(slot))
        return found;
    ClippingNode* clip = getClipNode(slot);
    if (!clip)
        return nullptr;
    eng::Node* node = eng::Node::create();
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    clip->addChild(node);
    return node;
}

void SkeletonAnimation::removeSlotNode(int slot) {
    // Empties the clip node but keeps it in the table and as a child, so children added to it
    // directly go too. A later `getSlotNode` puts a new node into the same clip node.
    if (ClippingNode* clip = findClipNode(slot))
        clip->removeAllChildren();
}

bool SkeletonAnimation::isDrawnBySlot(const eng::Node* child) const {
    return std::any_of(clipNodes_.begin(), clipNodes_.end(),
                       [child](const eng::Ptr<ClippingNode>& clip) { return clip.get() == child; });
}

eng::Node* SkeletonAnimation::slotRider(const eng::skel::Slot& slot) const {
    // A negative index would turn into a huge unsigned number and fail the bound below, so one
    // comparison covers both ends.
    const auto index = static_cast<std::size_t>(slot.getIndex());
    return index < clipNodes_.size() ? clipNodes_[index].get() : nullptr;
}

void SkeletonAnimation::refreshPose() {
    // The base poses the bones first; `placeClipNodes` reads their world transforms and would
    // otherwise copy the previous pose.
    SkeletonNode::refreshPose();
    placeClipNodes();
}

// Clip nodes follow their slots whenever the skeleton is posed, so drawing only reads them.
void SkeletonAnimation::placeClipNodes() {
    const auto& slots = getSkeleton().getSlots();
    // Bounded by both lists, so a table that has not been sized yet makes this do nothing.
    for (std::size_t i = 0; i < clipNodes_.size() && i < slots.size(); ++i) {
        ClippingNode* clip = clipNodes_[i].get();
        if (!clip)
            continue;
        const Slot& slot = slots[i];
        const Bone& bone = slot.getBone();
        clip->setPosition(bone.getWorldPosition());
        // Bones and nodes count angles in opposite directions: a bone turned by 30 degrees gives a
        // node rotation of -30.
        clip->setRotation(-bone.getWorldRotationX());
        clip->setScale(bone.getWorldScaleX(), bone.getWorldScaleY());
        const eng::RgbaF& c = slot.getColor();
        clip->setColor({channel(c.r), channel(c.g), channel(c.b)});
        clip->setOpacity(channel(c.a));
    }
}

void SkeletonAnimation::afterSlot(eng::Renderer& renderer, const eng::Mat4& transform, uint32_t flags,
                                  const Slot& slot) {
    if (ClippingNode* clip = findClipNode(slot.getIndex()))
        clip->visit(renderer, transform, flags);
}

TrackEntryPtr SkeletonAnimation::reverseAnimation(int track) {
    TrackEntryPtr entry = getCurrent(track);
    if (!entry)
        return nullptr;
    // For a 2 second animation at speed 1, the speed becomes -1 and the time jumps to 2; a second
    // call gives speed 1 and time 0. A speed of 0 negates to -0, which still counts as >= 0 and
    // starts at 0.
    float scale = -entry->getTimeScale();
    entry->setTimeScale(scale);
    entry->setTrackTime(scale >= 0 ? 0.f : entry->getDuration());
    refreshPose();
    return entry;
}

TrackEntryPtr SkeletonAnimation::nextAnimation(int track) {
    TrackEntryPtr entry = getCurrent(track);
    // With nothing queued the current entry is left untouched, so it is not cut short.
    if (!entry || !entry->getNext())
        return nullptr;
    TrackEntryPtr next = entry->getNext();
    // Nothing is switched here: the current entry is only moved to its end, and the change of
    // entries is left to the animation state.
    entry->setTrackTime(entry->getDuration());
    return next;
}

void SkeletonAnimation::setAliasTexParameters() {
    // The atlas of the framework's share takes precedence; the one in the skeleton data serves
    // nodes made without a share.
    const auto& atlas = shared_ && shared_->getAtlas() ? shared_->getAtlas() : getSkeletonData()->getAtlas();
    if (!atlas)
        return;
    for (const auto& page : atlas->pages())
        if (eng::Texture2D* texture = page->texture())
            texture->setAliasTexParameters();
}

bool SkeletonAnimation::setAttachmentImage(const std::string& slot, const std::string& image) {
    return setAttachmentImage(slot, slot, image);
}

bool SkeletonAnimation::setAttachmentImage(const std::string& slot, const std::string& attachment,
                                           const std::string& image) {
    RegionImage region;
    // Testing for the file first avoids trying to load a sprite frame's name as an image. When
    // both exist under one name, the file wins.
    eng::Texture2D* texture =
        eng::files::isFileExist(image) ? eng::TextureCache::getInstance().addImage(image) : nullptr;
    if (texture) {
        region = RegionImage::wholeTexture(texture);
    } else if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(image)) {
        eng::Texture2D* sheet = frame->getTexture();
        if (!sheet)
            return false;
        const eng::Rect& r = frame->getRect();
        float w = float(sheet->getPixelsWide()), h = float(sheet->getPixelsHigh());
        region.texture = sheet;
        region.rotated = frame->isRotated();
        // The frame's rect keeps the upright size, but a rotated frame lies on its side in the
        // sheet, so its footprint swaps the sides. A 40x20 frame rotated at (100, 50) on a 200x200
        // sheet covers 20x40, giving u 0.5 to 0.6 and v 0.25 to 0.45.
        float footprintW = region.rotated ? r.size.height : r.size.width;
        float footprintH = region.rotated ? r.size.width : r.size.height;
        region.u = r.origin.x / w;
        region.v = r.origin.y / h;
        region.u2 = (r.origin.x + footprintW) / w;
        region.v2 = (r.origin.y + footprintH) / h;
        region.width = r.size.width;
        region.height = r.size.height;
        region.originalWidth = frame->getOriginalSize().width;
        region.originalHeight = frame->getOriginalSize().height;
        // The frame's offset is measured between centres, the region's from the corner of the
        // untrimmed image. With an original width of 100, a trimmed width of 60 and an offset of
        // 5, this gives 20 + 5 = 25.
        region.offsetX = (region.originalWidth - region.width) / 2 + frame->getOffset().x;
        region.offsetY = (region.originalHeight - region.height) / 2 + frame->getOffset().y;
        region.premultipliedAlpha = sheet->hasPremultipliedAlpha();
    } else {
        return false;
    }
    return replaceRegion(slot, attachment.empty() ? slot : attachment, std::move(region));
}

int SkeletonAnimation::timelineType(const Timeline* timeline) {
    return timeline ? timeline->getKindNumber() : -1;
}

namespace {
// Run-time timelines change the shared data in place: the cache hands it out read-only because nothing else may
// change it, and these few framework calls are the exception (the data was made writable and is only shared).
SkeletonData& changeable(const SkeletonData& data) {
    return const_cast<SkeletonData&>(data);
}
Animation& changeable(const Animation& animation) {
    return const_cast<Animation&>(animation);
}
constexpr int kStencilCorners = 3;
} // namespace

const Animation* SkeletonAnimation::createAnimation(const std::string& name, const std::string& source) {
    const auto& data = getSkeletonData();
    if (!data)
        return nullptr;
    std::unique_ptr<Animation> made;
    // The source is read again from its JSON rather than copied, so the new animation owns
    // separate timelines and later edits leave the source alone.
    if (data->findAnimation(source) && !data->getJsonPath().empty()) {
        std::string error;
        made =
            SkeletonJson::readAnimation(eng::files::getStringFromFile(data->getJsonPath()), source, name, *data, error);
    }
    // Also reached when the reading yields nothing. The empty animation has length 0 and grows as
    // timelines are added.
    if (!made)
        made = std::make_unique<Animation>(name, std::vector<std::unique_ptr<Timeline>>{}, 0.f);
    // The result is what the data keeps under that name, which need not be the animation made
    // above.
    return changeable(*data).addAnimation(std::move(made));
}

void SkeletonAnimation::addTimeline(const TrackEntryPtr& entry, std::unique_ptr<Timeline> timeline) {
    if (entry && timeline)
        changeable(entry->getAnimation()).addTimeline(std::move(timeline));
}

int SkeletonAnimation::removeTimeline(const TrackEntryPtr& entry, int boneIndex) {
    return entry ? changeable(entry->getAnimation()).removeBoneTimelines(boneIndex) : 0;
}

float SkeletonAnimation::getTimelineDuration(const Timeline* timeline) {
    return timeline ? timeline->getDuration() : 0.f;
}

void SkeletonAnimation::addRotateTimeline(const TrackEntryPtr& entry, const std::string& slot,
                                          const std::vector<std::pair<float, float>>& keys) {
    Slot* found = findSlot(slot);
    if (!entry || !found)
        return;
    int bone = found->getData().bone;
    // Removal comes before the test for keys, so an empty list still clears the bone. It takes all
    // of the bone's timelines, not just rotations.
    removeTimeline(entry, bone);
    if (keys.empty())
        return;
    // Read once, so all keys share one base: at a present rotation of 30, keys of 0 and 90 degrees
    // are stored as 30 and 120. The keys go in in the order given; nothing here sorts them by
    // time.
    float present = found->getBone().pose().rotation;
    auto timeline = std::make_unique<BoneTimeline>(TimelineKind::Rotate, bone);
    for (const auto& [time, angle] : keys) {
        float value = angle + present;
        timeline->addFrame(time, &value, Curve{});
    }
    addTimeline(entry, std::move(timeline));
}

eng::Node* SkeletonAnimation::createStencil(const std::vector<eng::Vec2>& points) {
    if (points.size() < kStencilCorners)
        return nullptr;
    eng::Vec2 low = points.front(), high = points.front();
    for (const eng::Vec2& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Rounding up keeps a fractional edge inside the texture: a box 10.2 wide gets 11 pixels.
    // Points on one horizontal or vertical line give a side of 0 and are turned away below.
    int width = static_cast<int>(std::ceil(high.x - low.x)), height = static_cast<int>(std::ceil(high.y - low.y));
    if (width <= 0 || height <= 0)
        return nullptr;
    std::vector<eng::Vec2> shifted;
    shifted.reserve(points.size());
    // The texture starts at (0, 0), so the points move by the box's lower-left corner; setting the
    // position to `low` at the end undoes this.
    for (const eng::Vec2& p : points)
        shifted.push_back(p - low);
    eng::Ptr<eng::DrawNode> polygon = eng::DrawNode::create();
    polygon->drawSolidPoly(shifted.data(), static_cast<int>(shifted.size()), eng::RgbaF(1, 1, 1, 1));
    eng::Ptr<eng::RenderTexture> texture = eng::RenderTexture::create(width, height);
    if (!texture)
        return nullptr;
    // `end` must pair with a successful begin, so drawing and ending are skipped together.
    if (texture->beginWithClear(0, 0, 0, 0)) {
        texture->drawNode(polygon.get());
        texture->end();
    }
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture->getTexture());
    if (!sprite)
        return nullptr;
    // A render texture's rows run from the bottom up, so the sprite is flipped to show the polygon
    // upright.
    sprite->setFlippedY(true);
    // Anchoring at the lower-left corner makes the parent's position the corner of the box rather
    // than its centre.
    sprite->setAnchorPoint({0, 0});
    eng::Node* stencil = eng::Node::create();
    stencil->addChild(sprite);
    stencil->setPosition(low);
    return stencil;
}

} // namespace zq
