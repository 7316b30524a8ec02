#pragma once
// Plays a frame animation on a sprite. On a node that is not a sprite it only takes its time.

#include "engine/action/Action.h"
#include "engine/action/Animation.h"

namespace eng {

class Sprite;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation) {
        return animation ? createAutoreleased<Animate>(animation) : nullptr;
    }
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;

    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last, or -1.
    int getCurrentFrameIndex() const { return shown_; }

private:
    void restoreOriginal();

    Ptr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    Ptr<SpriteFrame> original_;
    int shown_ = -1;
    bool restored_ = false;
};

} // namespace eng
