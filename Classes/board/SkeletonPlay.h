#pragma once
// "Play this once, then go on" for the floors that drive their rules from their own skeleton (the dyeing and flip
// floors): the board waits for these animations, so art that is missing must not hold it. Without the node or the
// animation the next step runs at once.

#include <functional>
#include <string>

class BoxSprite;
namespace zq {
class Spine;
}

// Plays the animation once on the track; done runs on the tick after it completes, and only while the node lives.
void playSkeletonOnce(zq::Spine* skeleton, int track, const std::string& name, std::function<void()> done);
// Loops the animation on the track when the node has it.
void loopSkeleton(zq::Spine* skeleton, int track, const std::string& name);
// A floor whose look animation draws the whole of it hides its still frame, which would otherwise show through
// while the animation moves or shrinks its picture. Without a look the frame stays, so the floor is never invisible.
void hideStillFrameUnderLook(BoxSprite& floor);
