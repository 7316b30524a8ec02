/*
 * Builds a one-shot effect from table names and lets it remove itself when it is over. init runs
 * initMember, which picks a new-effect record by piece kind and effect type, then creates the
 * skeleton and its particle groups. onEnter starts the animation, and for the two types with
 * groups on bones update keeps those groups on their bones. Missing content does not fail init:
 * the node is still created, and playAnimation schedules its removal.
 */
#include "Classes/zormCore/component/animation/SpineParticleEffect.h"

#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/tools/Tools.h"

namespace zq {

namespace {

// Piece kinds: the first of each run of six colours.
constexpr int kColumnPieces = 50;
constexpr int kRowPieces = 60;
constexpr int kBombs = 70;
constexpr int kColours = 6;

// New-effect groups by what goes off.
struct Groups {
    // Each number is a value of the record's group column, not a row number.
    int rows, columns, bombs;
};
constexpr Groups kGroupOnlyGroups{4, 5, 2};
constexpr Groups kGroupAndBonesGroups{1, 0, 2};
constexpr int kLiziGroup = 3;
// The older effect records whose text names the group at the origin.
constexpr int kGroupAndBonesEffect = 0;
constexpr int kLiziEffect = 5;

const char* const kLiziBone = "zzz_lizi";
// Groups get the higher z, so they draw over the skeleton.
constexpr int kSkeletonZ = 0;
constexpr int kGroupZ = 1;
constexpr int kTrack = 0;

// The effect tables of the editor file, in the places the run data reads them: older effects are type 6 with the
// text in column 0; new effects are type 12, grouped by the integer of column 0, with five texts from column 2.
constexpr int kEffectType = 6;
constexpr int kEffectTextColumn = 0;
constexpr int kNewEffectType = 12;
// The columns after SkeletonColumn count on from 2, so AnimationColumn is 3 and BoneColumn is 6.
enum NewEffectColumn {
    GroupColumn = 0,
    SkeletonColumn = 2,
    AnimationColumn,
    ParticleColumn,
    BoneGroupColumn,
    BoneColumn
};

bool inRun(CandyAndTargetID kind, int first) {
    return kind >= first && kind < first + kColours;
}

// (group, index) of the new-effect record for the kind; (0, 0) for kinds outside the special runs.
std::pair<int, int> recordFor(CandyAndTargetID kind, const Groups& groups) {
    if (inRun(kind, kRowPieces))
        return {groups.rows, kind - kRowPieces};
    if (inRun(kind, kColumnPieces))
        return {groups.columns, kind - kColumnPieces};
    if (inRun(kind, kBombs))
        return {groups.bombs, kind - kBombs};
    return {0, 0};
}

} // namespace

// The index counts only rows of the wanted group, which may lie anywhere in the table: (4, 2) is
// the third row whose group column holds 4. A group with too few rows gives a record of empty
// names.
SpineParticleEffect::NewEffectRecord SpineParticleEffect::getNewEffectByType(int group, int index) {
    if (group == kLiziGroup)
        index = 0;
    const EditorDataManager& data = EditorDataManager::getInstance();
    int seen = 0;
    for (int row = 0, rows = data.getDataCountByType(kNewEffectType); row < rows; ++row) {
        if (data.getValue<int>(kNewEffectType, row, GroupColumn) != group)
            continue;
        if (seen++ != index)
            continue;
        // The order must match the fields of NewEffectRecord, which is filled by position.
        return {data.getString(kNewEffectType, row, SkeletonColumn),
                data.getString(kNewEffectType, row, AnimationColumn),
                data.getString(kNewEffectType, row, ParticleColumn),
                data.getString(kNewEffectType, row, BoneGroupColumn), data.getString(kNewEffectType, row, BoneColumn)};
    }
    return {};
}

std::string SpineParticleEffect::getEffectText(int position) {
    return EditorDataManager::getInstance().getString(kEffectType, position, kEffectTextColumn);
}

// Reads effectType_, so init sets that first. Only GroupOnly takes the particle group from the
// record; the other types use an older effect's text and ignore that column.
void SpineParticleEffect::initMember(CandyAndTargetID kind) {
    std::pair<int, int> at{0, 0};
    particleGroupName_.clear();
    switch (effectType_) {
    case GroupOnly: at = recordFor(kind, kGroupOnlyGroups); break;
    case GroupAndBones:
        at = recordFor(kind, kGroupAndBonesGroups);
        particleGroupName_ = getEffectText(kGroupAndBonesEffect);
        break;
    case LiziAndBones:
        at = {kLiziGroup, 0};
        particleGroupName_ = getEffectText(kLiziEffect);
        break;
    }
    NewEffectRecord record = getNewEffectByType(at.first, at.second);
    if (effectType_ == GroupOnly)
        particleGroupName_ = record.particleGroupName;
    skeletonName_ = record.skeletonName;
    animationName_ = record.animationName;
    boneGroupName_ = record.boneGroupName;
    praseBoneName(record.boneNames);
}

// Clears the old names first, so an empty text leaves none behind.
void SpineParticleEffect::praseBoneName(const std::string& text) {
    boneNames_.clear();
    if (!text.empty())
        boneNames_ = Tools::split(text, ",");
}

bool SpineParticleEffect::init(CandyAndTargetID kind, SPEffectType type) {
    if (!eng::Node::init())
        return false;
    effectType_ = type;
    initMember(kind);

    // The atlas is asked for under the skeleton's own name. A null skeleton is kept and checked
    // for at each later use.
    skeleton_ = Spine::create(skeletonName_, skeletonName_);
    if (skeleton_)
        addChild(skeleton_, kSkeletonZ);

    const ExtendParticleDataManager& particles = ExtendParticleDataManager::getInstance();
    // An empty or unknown group name only leaves the group out.
    if (!particleGroupName_.empty() && particles.isParticleGroupExist(particleGroupName_)) {
        if (type == GroupOnly || type == GroupAndBones) {
            if (ParticleGroup* group = particles.createParticleGroupByName(particleGroupName_))
                addChild(group, kGroupZ);
        } else if (type == LiziAndBones && skeleton_ && skeleton_->findBone(kLiziBone)) {
            if (ParticleGroup* group = particles.createParticleGroupByName(particleGroupName_)) {
                // A bone position is in the skeleton's space, so the group becomes the skeleton's
                // child. It is placed once here and does not join boneGroups_, so update never
                // moves it.
                group->setPosition(skeleton_->getBonePosition(kLiziBone));
                skeleton_->addChild(group, kGroupZ);
            }
        }
    }
    // GroupOnly has no groups on bones, so it returns before update is scheduled.
    if (type == GroupOnly)
        return true;

    for (const std::string& bone : boneNames_) {
        ParticleGroup* group = particles.createParticleGroupByName(boneGroupName_);
        if (!group || !skeleton_ || !skeleton_->findBone(bone))
            continue;
        group->setPosition(skeleton_->getBonePosition(bone));
        skeleton_->addChild(group, kGroupZ);
        boneGroups_.push_back(group);
    }
    scheduleUpdate();
    return true;
}

void SpineParticleEffect::onEnter() {
    eng::Node::onEnter();
    playAnimation();
}

// The listener is set before the animation starts. The animation does not loop, so its completion
// ends the effect.
void SpineParticleEffect::playAnimation() {
    if (!skeleton_ || !skeleton_->findAnimation(animationName_)) {
        removeOnNextTick();
        return;
    }
    skeleton_->setCompleteListener([this](const Spine::TrackEntryPtr&) { removeFromParent(); });
    skeleton_->setAnimation(kTrack, animationName_, false);
}

// Removal is queued because playAnimation runs inside onEnter, while the node is still being
// entered. The weak reference covers an effect destroyed before the queued function runs.
void SpineParticleEffect::removeOnNextTick() {
    eng::Weak<SpineParticleEffect> self = this;
    Tools::pushFunctionToPlimoThread([self] {
        if (SpineParticleEffect* effect = self.get())
            effect->removeFromParent();
    });
}

// The groups are children of the skeleton node, not of a bone, so their positions are copied again
// on each update.
void SpineParticleEffect::update(float) {
    if (!skeleton_)
        return;
    for (std::size_t i = 0; i < boneNames_.size() && i < boneGroups_.size(); ++i) {
        ParticleGroup* group = boneGroups_[i].get();
        if (group && skeleton_->findBone(boneNames_[i]))
            group->setPosition(skeleton_->getBonePosition(boneNames_[i]));
    }
}

} // namespace zq
