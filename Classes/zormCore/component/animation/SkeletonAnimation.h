#pragma once
// The game's skeleton node: the runtime's self-animating skeleton plus what the game asks of it.
//
// - It keeps a share of the framework's cached skeleton data, so the atlas and data live while the node does.
// - Events that carry an audio path are sounds: at a volume above 0 the path is played once and its id kept; at 0
//   the sound of that path is stopped. Either way the listeners never hear them.
// - Nodes ride on slots: each slot that carries children has a clip node (one slot node inside it) that takes the
//   slot bone's position, rotation and scale and the slot's colour, and is drawn right after the slot, so it sits
//   in the skeleton's draw order. A slot inside a clipping attachment's range is drawn while the skeleton's own clip
//   is open, so its riders are cut by the attachment polygon too.
//
// Lookups of missing slots, bones, skins and events answer null, the zero point or a scale of 1, and never log.

#include "Classes/zormCore/component/animation/SpineAnimationData.h"
#include "Classes/zormCore/component/clipping/ClippingNode.h"
#include "engine/skeleton/SkeletonNode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zq {

class SkeletonAnimation : public eng::skel::SkeletonNode {
public:
    // From the framework's cache, by skeleton name and atlas name (empty: the skeleton's own).
    static SkeletonAnimation* createWithFile(const std::string& name, const std::string& atlasName = "");
    static SkeletonAnimation* createWithData(std::shared_ptr<SpineAnimationData> shared);
    // Without the framework cache; the runtime's data cache still shares what is loaded.
    static SkeletonAnimation* createWithData(std::shared_ptr<const eng::skel::SkeletonData> data);
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonPath, const std::string& atlasPath);

    using eng::skel::SkeletonNode::init;
    bool init(std::shared_ptr<const eng::skel::SkeletonData> data) override;

    const std::shared_ptr<SpineAnimationData>& getSharedData() const { return shared_; }
    // A new node on the same data, advanced to the same time, showing the same animations.
    SkeletonAnimation* clone() const;

    // --- skins and events
    const eng::skel::Skin* getSkin() const { return getSkeleton().getSkin(); }
    std::vector<const eng::skel::Skin*> getSkins() const;
    // The first event of that name keyed in the entry's animation.
    const eng::skel::Event* findEvent(const eng::skel::TrackEntryPtr& entry, const std::string& name) const;
    // Event data that carries an audio path: the first one, or the one of that name.
    const eng::skel::EventData* findSoundEventData() const;
    const eng::skel::EventData* findSoundEventData(const std::string& name) const;
    // The first sound event keyed in the entry's animation, or the first of that name.
    const eng::skel::Event* findSoundEvent(const eng::skel::TrackEntryPtr& entry) const;
    const eng::skel::Event* findSoundEvent(const eng::skel::TrackEntryPtr& entry, const std::string& name) const;
    // Audio ids of the sounds started by events and not stopped yet, by path.
    const std::map<std::string, int>& getPlayingSoundEvents() const { return playingSounds_; }

    float getSlotScaleX(const std::string& slot) const { return getSlotScale(slot).x; }
    float getSlotScaleY(const std::string& slot) const { return getSlotScale(slot).y; }

    // --- nodes on slots, by slot index or name; find* never creates, get* creates what is missing
    eng::Node* findSlotNode(int slot) const;
    eng::Node* findSlotNode(const std::string& slot) const { return findSlotNode(slotIndex(slot)); }
    eng::Node* getSlotNode(int slot);
    eng::Node* getSlotNode(const std::string& slot) { return getSlotNode(slotIndex(slot)); }
    void removeSlotNode(int slot);
    void removeSlotNode(const std::string& slot) { removeSlotNode(slotIndex(slot)); }
    ClippingNode* findClipNode(int slot) const;
    ClippingNode* findClipNode(const std::string& slot) const { return findClipNode(slotIndex(slot)); }
    ClippingNode* getClipNode(int slot);
    ClippingNode* getClipNode(const std::string& slot) { return getClipNode(slotIndex(slot)); }

    // --- tracks
    // Plays the track's current entry the other way from where it is now: from the animation's start when it now
    // runs forwards, from its end when backwards. Null when the track is empty.
    eng::skel::TrackEntryPtr reverseAnimation(int track);
    // Ends the current entry so the one queued after it starts; returns that one, or null when none is queued.
    eng::skel::TrackEntryPtr nextAnimation(int track);

    // Nearest-neighbour filtering on every page of the node's atlas.
    void setAliasTexParameters();
    // Shows a texture file (else a sprite frame of that name) in place of the slot's region attachment of that
    // name (empty: the slot's name). False when the slot, the region or the image is missing.
    bool setAttachmentImage(const std::string& slot, const std::string& image);
    bool setAttachmentImage(const std::string& slot, const std::string& attachment, const std::string& image);

    // The runtime's timeline kind by number (0 rotate ... 14 two-colour).
    static int timelineType(const eng::skel::Timeline* timeline);

    // --- timelines made at run time. They change the animation in the shared skeleton data, so every node on the
    // same data sees them.
    // A new animation `name`: a fresh reading of `source` from the skeleton's JSON when both exist, else an empty
    // one. A name in use keeps its animation, which is answered.
    const eng::skel::Animation* createAnimation(const std::string& name, const std::string& source);
    // Adds the timeline to the entry's animation, whose end grows to the timeline's last key.
    void addTimeline(const eng::skel::TrackEntryPtr& entry, std::unique_ptr<eng::skel::Timeline> timeline);
    // Removes the timelines of the bone from the entry's animation; answers how many went.
    int removeTimeline(const eng::skel::TrackEntryPtr& entry, int boneIndex);
    // The time of the timeline's last key; 0 without one.
    static float getTimelineDuration(const eng::skel::Timeline* timeline);
    // Replaces the timelines of the slot's bone in the entry's animation by one rotation through the keys (time,
    // degrees added to the bone's present rotation). Nothing for an unknown slot; no keys only remove.
    void addRotateTimeline(const eng::skel::TrackEntryPtr& entry, const std::string& slot,
                           const std::vector<std::pair<float, float>>& keys);

    // A white solid polygon of the points as a node: a sprite of a texture the size of the points' bounding box,
    // placed at the box's lower-left corner. Null for fewer than three points or an empty box.
    static eng::Node* createStencil(const std::vector<eng::Vec2>& points);

    void refreshPose() override;

protected:
    bool consumeEvent(const eng::skel::TrackEntryPtr& entry, const eng::skel::Event& event) override;
    void afterSlot(eng::Renderer& renderer, const eng::Mat4& transform, uint32_t flags,
                   const eng::skel::Slot& slot) override;
    bool isDrawnBySlot(const eng::Node* child) const override;
    eng::Node* slotRider(const eng::skel::Slot& slot) const override;

private:
    int slotIndex(const std::string& name) const;
    bool validSlot(int slot) const;
    void placeClipNodes();

    std::shared_ptr<SpineAnimationData> shared_;
    std::vector<eng::Ptr<ClippingNode>> clipNodes_;
    std::map<std::string, int> playingSounds_;
};

} // namespace zq
