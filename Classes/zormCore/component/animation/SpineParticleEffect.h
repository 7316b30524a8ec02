#pragma once
// The one-shot effect of a special piece going off: a skeleton animation with particle groups, some of them riding
// on named bones. It plays once when it enters the scene and leaves its parent on the tick after the animation
// completes; the groups are its children (or the skeleton's) and leave with it.
//
// Which skeleton, animation and groups come from the effect tables by piece kind and effect type (`initMember`).
// An effect whose skeleton or animation is missing still enters, and removes itself on the next tick, because the
// board waits for every effect to end.

#include "Classes/zormCore/component/base/CreateT.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zq {

class Spine;
class ParticleGroup;

// A board piece kind as the effect code hands it over: 50-55 column-clearing, 60-65 row-clearing striped pieces,
// 70-75 bombs; any other value picks the default record.
using CandyAndTargetID = int32_t;

class SpineParticleEffect : public CreateT<SpineParticleEffect, eng::Node> {
public:
    enum SPEffectType : int32_t {
        // The new-effect record's own particle group at the origin; no groups on bones.
        GroupOnly = 0,
        // Effect record 0's group at the origin, and a group on each named bone.
        GroupAndBones = 1,
        // Effect record 5's group on the bone "zzz_lizi", and a group on each named bone.
        LiziAndBones = 2,
    };

    // A new-effect record of the effect tables, as this effect reads it.
    struct NewEffectRecord {
        std::string skeletonName, animationName, particleGroupName, boneGroupName, boneNames;
    };

    using eng::Node::init;
    bool init(CandyAndTargetID kind, SPEffectType type);
    void initMember(CandyAndTargetID kind);
    // The names between the commas; an empty text gives none.
    void praseBoneName(const std::string& text);

    void onEnter() override;
    void playAnimation();
    void update(float dt) override;

    Spine* getSkeleton() const { return skeleton_; }
    const std::vector<std::string>& getBoneNames() const { return boneNames_; }
    const std::vector<eng::Weak<ParticleGroup>>& getBoneGroups() const { return boneGroups_; }
    const std::string& getSkeletonName() const { return skeletonName_; }
    const std::string& getAnimationName() const { return animationName_; }
    const std::string& getParticleGroupName() const { return particleGroupName_; }
    const std::string& getBoneGroupName() const { return boneGroupName_; }
    SPEffectType getEffectType() const { return effectType_; }

    // Where the effect's names come from: new-effect record `index` of `group` (group 3 has one record, so any
    // index reads its first), and the text of older effect record `position`. Empty for what is not there.
    static NewEffectRecord getNewEffectByType(int group, int index);
    static std::string getEffectText(int position);

private:
    void removeOnNextTick();

    Spine* skeleton_ = nullptr; // a child
    std::vector<std::string> boneNames_;
    // Children of the skeleton while they run: a one-shot group leaves by itself when it is done.
    std::vector<eng::Weak<ParticleGroup>> boneGroups_;
    std::string skeletonName_, animationName_, particleGroupName_, boneGroupName_;
    SPEffectType effectType_ = GroupOnly;
};

} // namespace zq
