#pragma once
// The shared, read-only description of a skeleton: its bones, slots, skins, events and animations, and the atlas
// its regions come from. Loaded once per (skeleton file, atlas) and shared by every instance; each instance
// (Skeleton) keeps its own pose.

#include "engine/core/Types.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Event.h"
#include "engine/skeleton/Skin.h"

#include <memory>
#include <string>
#include <vector>

// The runtime lives in its own namespace: its animations and events are not the engine's frame animations and
// input events.
namespace eng::skel {

// A bone's transform relative to its parent: position, rotation (degrees, counter-clockwise), scale and shear.
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1; // always a lower index
    float length = 0;
    BonePose setup;
};

enum class BlendMode { Normal, Additive, Multiply, Screen };

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    RgbaF color;
    std::string attachmentName; // empty: none in the setup pose
    BlendMode blend = BlendMode::Normal;
};

class SkeletonData {
public:
    const std::string& getName() const { return name_; }
    const std::string& getJsonPath() const { return jsonPath_; }
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }

    const std::vector<BoneData>& getBones() const { return bones_; }
    const std::vector<SlotData>& getSlots() const { return slots_; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return skins_; }
    const Skin* getDefaultSkin() const { return defaultSkin_; }
    const std::vector<std::unique_ptr<EventData>>& getEvents() const { return events_; }
    const std::vector<std::unique_ptr<Animation>>& getAnimations() const { return animations_; }
    const std::shared_ptr<Atlas>& getAtlas() const { return atlas_; }

    // Lookups by name; null or -1 when absent.
    const BoneData* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;

    // Adds an animation made at run time and answers it. A name already in use keeps its animation (entries that
    // play it hold on to it) and answers that one; the new one is dropped.
    Animation* addAnimation(std::unique_ptr<Animation> animation);
    // The stored animation of that name, to change at run time; null when absent.
    Animation* findAnimationToChange(const std::string& name);

private:
    friend class SkeletonJson;

    std::string name_, jsonPath_;
    float width_ = 0, height_ = 0;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<std::unique_ptr<Skin>> skins_;
    const Skin* defaultSkin_ = nullptr;
    std::vector<std::unique_ptr<EventData>> events_;
    std::vector<std::unique_ptr<Animation>> animations_;
    std::shared_ptr<Atlas> atlas_;
};

} // namespace eng::skel
