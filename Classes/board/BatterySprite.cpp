/*
 * Keeps a battery's charge and label in step and plays its clips. A drain or a blast changes
 * charge_ and the label at once, then starts a clip whose end returns the piece to Idle through
 * backToRest. With no charge left a hit only sets Idle; the base class's own destroy is not called
 * here, so the piece stays.
 */
#include "Classes/board/BatterySprite.h"

#include "Classes/board/PieceLabel.h"
#include "Classes/board/PieceSkeleton.h"

#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/render/Label.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr int kGlowTrack = 1;

void playSound(const char* path) {
    zq::SoundManager::getInstance().playSound(path, false, 1.0f, nullptr);
}

} // namespace

bool BatterySprite::initWithType(CandyAndTargetID kind) {
    usesSkeletonNode_ = true;
    breakable_ = true;
    bool made = BoxSprite::initWithType(kind);
    std::vector<std::string> fonts{fmt::format("fonts/count_bomb{}.fnt", kind - kind::Battery), "fonts/count_bomb.fnt"};
    label_ = piecelabel::attach(*this, fonts, charge_);
    return made;
}

// A spent battery holds -1 but shows 0.
void BatterySprite::showCharge() {
    if (label_)
        label_->setString(std::to_string(std::max(charge_, 0)));
}

void BatterySprite::backToRest() {
    setState(State::Idle);
    standAnimation();
}

void BatterySprite::destroy() {
    if (charge_ > 0) {
        destroy(1);
        return;
    }
    setState(State::Idle);
}

void BatterySprite::destroy(int n) {
    if (charge_ < 1) {
        setState(State::Idle);
        return;
    }
    // Stops at 0 so that draining past the end, such as 3 units from 1, does not land on a
    // negative charge, where -1 means spent.
    charge_ = std::max(0, charge_ - n);
    playSound(kCollectSound);
    showCharge();
    eng::Weak<BatterySprite> weak(this);
    pieceskeleton::playOnce(*this, kCollectClip, [weak] {
        if (BatterySprite* self = weak.get())
            self->backToRest();
    });
}

void BatterySprite::bomb(const std::function<void()>& hit) {
    setState(State::Exploding);
    charge_ = kSpent;
    playSound(kBlastSound);
    showCharge();
    // The battery may go before the clip's callbacks run. hit does not need it and runs
    // regardless, while the glow and the return to rest are then skipped.
    eng::Weak<BatterySprite> weak(this);
    pieceskeleton::playOnceWithEvent(
        *this, kBlastClip, kBlastEvent,
        [weak, hit] {
            if (hit)
                hit();
            if (BatterySprite* self = weak.get())
                if (zq::Spine* look = self->getSkeletonNode(); look && look->findAnimation(kBlastGlowClip))
                    look->setAnimation(kGlowTrack, kBlastGlowClip, false);
        },
        [weak] {
            if (BatterySprite* self = weak.get())
                self->backToRest();
        });
}

void BatterySprite::recover(int n) {
    charge_ = n < 1 ? kDefaultCharge : n;
    showCharge();
}
