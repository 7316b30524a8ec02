/*
 * Plays or loops a skeleton's animation by name, and makes sure that a caller waiting for the end
 * is called back once, even when there is nothing to play.
 */
#include "Classes/board/SkeletonPlay.h"

#include "Classes/board/BoxSprite.h"

#include "Classes/zormCore/component/animation/Spine.h"

#include <memory>

void playSkeletonOnce(zq::Spine* skeleton, int track, const std::string& name, std::function<void()> done) {
    if (!skeleton || !skeleton->findAnimation(name)) {
        if (done)
            done();
        return;
    }
    auto entry = skeleton->setAnimation(track, name, false);
    if (!entry) {
        if (done)
            done();
        return;
    }
    // A completion may be reported again if the entry is still current a pass later; the step runs once.
    auto ran = std::make_shared<bool>(false);
    skeleton->setTrackCompleteListener(entry, [ran, done = std::move(done)](const auto&) {
        if (*ran)
            return;
        *ran = true;
        if (done)
            done();
    });
}

// Nobody waits for a loop, so a missing node or animation is passed over without a report.
void loopSkeleton(zq::Spine* skeleton, int track, const std::string& name) {
    if (skeleton && skeleton->findAnimation(name))
        skeleton->setAnimation(track, name, true);
}

void hideStillFrameUnderLook(BoxSprite& floor) {
    // The empty rect leaves nothing to draw, while handing back the current content size keeps the
    // floor's size as it was.
    if (floor.getSkeletonNode() || floor.getAnimation())
        floor.setTextureRect(eng::Rect(0, 0, 0, 0), false, floor.getContentSize());
}
