/*
 * Picks the concrete player for an animation by looking for its data files, and holds the base
 * operations that do more than store one value. An id is first turned into a file name; both ways
 * then meet in getPlayerTypeByFileName, whose answer selects the subclass factory. A name with
 * neither file is noted and gives null.
 */
#include "Classes/zormCore/component/animation/BaseAniPlayer.h"

#include "Classes/zormCore/component/animation/ClipAniPlayer.h"
#include "Classes/zormCore/component/animation/SpineAniPlayer.h"
#include "Classes/zormCore/component/base/GlobleConfig.h"
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"

namespace zq {

namespace {
const std::string& fileNameOf(int animation) {
    return SceneCommonDataManager::getInstance().getAniFileNameByClassID(animation);
}
} // namespace

AniPlayerType BaseAniPlayer::getPlayerTypeByFileName(const std::string& fileName) {
    auto& config = GlobleConfig::getInstance();
    if (eng::files::isFileExist(config.getAnimationDataPath(fileName)))
        return AniPlayerType::Clip;
    if (eng::files::isFileExist(config.getSpineAnimationDataPath(fileName)))
        return AniPlayerType::Skeleton;
    return AniPlayerType::Base;
}

AniPlayerType BaseAniPlayer::getPlayerType(const AnimationID& id) {
    return getPlayerTypeByFileName(fileNameOf(id.animation));
}

BaseAniPlayer* BaseAniPlayer::create(const AnimationID& id) {
    return create(id.animation, id.action, id.sequence, id.selfUpdate, id.playState, id.playType);
}

BaseAniPlayer* BaseAniPlayer::create(int animation, int action, int sequence, bool selfUpdate, AniPlayState state,
                                     AniPlayType type) {
    const std::string& name = fileNameOf(animation);
    switch (getPlayerTypeByFileName(name)) {
    // The id is passed on instead of the name, so the clip player keeps exactly this id; the
    // overload by name has to look the id up from the file name.
    case AniPlayerType::Clip: return ClipAniPlayer::create(animation, action, sequence, selfUpdate, state, type);
    case AniPlayerType::Skeleton: return SpineAniPlayer::create(animation, action, sequence, selfUpdate, state, type);
    case AniPlayerType::Base: break;
    }
    noteMissing(name);
    return nullptr;
}

BaseAniPlayer* BaseAniPlayer::create(const std::string& fileName, int action, int sequence, bool selfUpdate,
                                     AniPlayState state, AniPlayType type) {
    switch (getPlayerTypeByFileName(fileName)) {
    case AniPlayerType::Clip: return ClipAniPlayer::create(fileName, action, sequence, selfUpdate, state, type);
    case AniPlayerType::Skeleton: return SpineAniPlayer::create(fileName, action, sequence, selfUpdate, state, type);
    case AniPlayerType::Base: break;
    }
    noteMissing(fileName);
    return nullptr;
}

void BaseAniPlayer::noteMissing(const std::string& fileName) {
    // The clip path stands for the animation in the note, although a skeleton file would have
    // served as well.
    eng::missing::note(GlobleConfig::getInstance().getAnimationDataPath(fileName));
}

void BaseAniPlayer::setActionID(int action, bool force, int) {
    if (!force && action == actionId_)
        return;
    actionId_ = baseActionId_ = action;
}

// Uses the node's scheduler to get update() calls. ClipAniPlayer replaces this with tick visits
// and does not call it.
void BaseAniPlayer::setSelfUpdate(bool on) {
    selfUpdate_ = on;
    if (on)
        scheduleUpdate();
    else
        unscheduleUpdate();
}

// The blend is only stored here. It reaches the sprites at the next redraw, so without the refresh
// flag a still picture would keep its old blend.
void BaseAniPlayer::setCustomBlendFunc(const eng::BlendFunc& blend) {
    customBlend_ = true;
    blend_ = blend;
    needsRefresh_ = true;
}

} // namespace zq
