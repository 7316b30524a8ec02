/*
 * Plays clips on a piece's skeleton and makes sure the work tied to a clip still happens when the
 * clip is missing. Callbacks hold the piece weakly, so they are dropped once it is gone.
 */
#include "Classes/board/PieceSkeleton.h"

#include "Classes/zormCore/component/animation/Spine.h"

#include "engine/core/MainQueue.h"

#include <memory>
#include <utility>

namespace pieceskeleton {

bool has(const BoxSprite& piece, const std::string& clip) {
    zq::Spine* look = piece.getSkeletonNode();
    return look && look->findAnimation(clip);
}

void playOnce(BoxSprite& piece, const std::string& clip, std::function<void()> done, int track) {
    // Without the clip, done runs before this function returns, so callers must be ready for an
    // immediate call.
    if (!has(piece, clip)) {
        if (done)
            done();
        return;
    }
    zq::Spine* look = piece.getSkeletonNode();
    auto entry = look->setAnimation(track, clip, false);
    eng::Weak<BoxSprite> weak(&piece);
    look->setTrackCompleteListener(entry, [weak, done](const zq::Spine::TrackEntryPtr&) {
        if (weak.get() && done)
            done();
    });
}

void playOnceWithEvent(BoxSprite& piece, const std::string& clip, const std::string& event,
                       std::function<void()> onEvent, std::function<void()> done) {
    // Shared by the event and the completion, so the event's work runs exactly once.
    auto pending = std::make_shared<std::function<void()>>(std::move(onEvent));
    auto fire = [pending] {
        // The stored work is emptied before it runs, so a second or nested call finds nothing.
        if (auto work = std::exchange(*pending, nullptr))
            work();
    };
    if (!has(piece, clip)) {
        fire();
        if (done)
            done();
        return;
    }
    zq::Spine* look = piece.getSkeletonNode();
    eng::Weak<BoxSprite> weak(&piece);
    // The skeleton reports events from inside its own update; the board's work waits for the next tick.
    look->setEventNameListener([weak, fire, event](const std::string& name) {
        if (name == event)
            eng::mainQueue::post([weak, fire] {
                if (weak.get())
                    fire();
            });
    });
    // Completion fires the work first if the event never came or its post is still queued, so
    // onEvent always precedes done.
    playOnce(piece, clip, [fire, done] {
        fire();
        if (done)
            done();
    });
}

void loop(BoxSprite& piece, const std::string& clip) {
    if (has(piece, clip))
        piece.getSkeletonNode()->setAnimation(0, clip, true);
}

} // namespace pieceskeleton
