// The digit clock, layouts, star intros, the screen-touch sparkle, bar heads, the avatar node and the shake.

#include "Classes/common/CXPage.h"
#include "Classes/common/CommonTools.h"

#include "Classes/data/TimeSystem.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace zorm {

namespace {

// Digit animations: actions 0-9 show a digit; the roll-overs follow.
constexpr int kRollNineFromZero = 11; // a "0" becomes "9" (and the first of the count-down rolls)
constexpr int kRollFiveFromZero = 10; // a "0" becomes "5"
// The d is the old digit, so 1 to 0 plays action 12 and 9 to 8 plays action 20.
constexpr int kCountDownRolls = 11;   // 11 + d rolls d down by one

// The ring's radius grows with the number of places: 20 for each plus 40, which is 100 for three.
constexpr float kRingStep = 20.0f;
constexpr float kRingBase = 40.0f;
constexpr float kPairOffset = 100.0f;
constexpr float kRowY = 100.0f;
constexpr float kRowSpacing = 100.0f;

constexpr int kStarChildZ = 1;
// barHead finds an existing head by this name, so a bar gets one head however often it is asked
// for.
constexpr const char* kBarHeadName = "barhead";
constexpr int kBarHeadZ = 1;

constexpr const char* kAvatarSkeleton = "stars_effect_golden";
constexpr const char* kAvatarAnimation = "player_icon_5";
constexpr const char* kAvatarBone = "4";
constexpr const char* kPortraitFile = "portraits";
constexpr const char* kFrameFile = "map_frame";
constexpr float kPortraitScale = 0.78f;
constexpr float kPictureWidth = 97.5f; // 0.78 of the 125-pixel portrait
// The tags let the per-tick callback in getIcon find the parts again without holding pointers to
// them.
enum AvatarTag : int { kPortraitTag = 10001, kPictureTag = 10002, kFrameTag = 10003 };
// The frame lies over the social picture, which lies over the portrait.
enum AvatarZ : int { kPortraitZ = 1, kPictureZ = 2, kFrameZ = 3 };

// The random remainder has 1 added to it, so a shake step is 1 to 9 across and 1 to 12 up or down.
constexpr int kShakeXRange = 9;
constexpr int kShakeYRange = 12;

float toRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// The roll-over action for a digit that changes from a to b.
int rollAction(char a, char b) {
    // The case is picked by old digit minus new. When "10" counts down to "09", the 1 gives a
    // difference of 1 and action 12, and the 0 gives -9 and action 11.
    switch (a - b) {
    case -9: return kRollNineFromZero;
    case -5: return kRollFiveFromZero;
    case 1: return kCountDownRolls + (a - '0');
    // Any other jump shows the new digit at once (the count-down rolls cover only a step of one).
    default: return b - '0';
    }
}

} // namespace

// The caller keeps the returned text and hands it back as previous on the next call; that is how
// the digits that changed are found. An empty previous means a first showing, which sets the
// digits directly without a roll.
std::string CommonTools::clockTime(const std::vector<zq::UIBase*>& digits, const std::string& previous, int seconds,
                                   bool withHours) {
    // With too few elements nothing is touched. The empty result, passed back as previous, makes
    // the next call a first showing again.
    if (digits.size() < (withHours ? 6u : 4u))
        return "";
    const std::string text = TimeSystem::formatTime(seconds, withHours, false, true, false, true);
    // Bounded by both lengths, so neither a longer text nor spare elements lead to a read past the
    // end.
    const std::size_t shown = std::min(text.size(), digits.size());
    for (std::size_t p = 0; p < shown; ++p) {
        if (previous.empty()) {
            changeAniAction(digits[p], text[p] - '0', false);
            continue;
        }
        // A position that the previous text did not have is treated as if it had shown 0.
        const char a = p < previous.size() ? previous[p] : '0';
        const char b = text[p];
        // An unchanged digit is left alone, otherwise its animation would be set again on each
        // update.
        if (a == b)
            continue;
        changeAniAction(digits[p], rollAction(a, b), false);
        if (zq::AniPlayer* player = getAnimation(digits[p]))
            player->getPlayer()->setPlayState(zq::AniPlayState::Once, true);
    }
    return text;
}

void CommonTools::runCheckNetSchedule(eng::Node* node, std::function<bool()> check, float interval,
                                      unsigned char repeat) {
    if (!node)
        return;
    constexpr const char* kKey = "checknet";
    // One key per node: a new check replaces the one still running instead of polling beside it.
    node->unschedule(kKey);
    node->schedule(
        [node, check = std::move(check)](float) {
            // A true result ends the polling early. With a false result or an empty check it goes
            // on until the repeat count given to the scheduler is used up.
            if (check && check())
                node->unschedule(kKey);
        },
        interval, repeat, 0.0f, kKey);
}

// Button and tip swap places: showing one hides the other. The button's touch is switched along
// with its visibility, and the tip's enter action runs just when it is being shown.
void CommonTools::showLoadingTips(zq::UIBase* form, const std::string& button, const std::string& tip, bool show) {
    if (!form)
        return;
    if (zq::UIBase* b = form->getChildByName(button)) {
        b->setVisible(!show);
        b->setEnableUserTouch(!show);
    }
    if (zq::UIBase* t = form->getChildByName(tip)) {
        t->setVisible(show);
        if (show)
            t->runEnterAction();
    }
}

std::vector<eng::Vec2> CommonTools::getPosWithCount(int count) {
    if (count <= 0)
        return {};
    if (count == 1)
        return {{0, 0}};
    // Two places are set side by side; the ring formula would put them one above the other, at y
    // 80 and -80.
    if (count == 2)
        return {{-kPairOffset, 0}, {kPairOffset, 0}};
    const float r = kRingStep * static_cast<float>(count) + kRingBase;
    // Integer division drops the remainder, so seven places are 51 degrees apart and the gap from
    // the last back to the first is 54.
    const int step = 360 / count; // whole degrees, as the layouts were placed with
    std::vector<eng::Vec2> out;
    for (int i = 0; i < count; ++i) {
        const float angle = toRadians(static_cast<float>(i * step));
        // Sine gives x and cosine gives y, so index 0 is at the top and the rest follow clockwise.
        // Three places come out near (0, 100), (87, -50) and (-87, -50).
        out.push_back({r * std::sin(angle), r * std::cos(angle)});
    }
    return out;
}

std::vector<eng::Vec2> CommonTools::getPosWithCount(int top, int bottom) {
    std::vector<eng::Vec2> out;
    // A row is centred on x 0 whatever its length: three places are at -100, 0 and 100, two at -50
    // and 50. A count of zero adds nothing.
    auto row = [&out](int n, float y) {
        for (int i = 0; i < n; ++i)
            out.push_back({kRowSpacing * static_cast<float>(i) - kRowSpacing / 2 * static_cast<float>(n - 1), y});
    };
    // The top row's places come first in the result, then the bottom row's, each from left to
    // right.
    row(top, kRowY);
    row(bottom, -kRowY);
    return out;
}

void CommonTools::showStarsSubgruop(zq::UIBase* form, const std::string& child, const std::string& file, int stars) {
    zq::UIBase* holder = form ? form->getChildByName(child) : nullptr;
    if (!holder)
        return;
    // Three stars open with 8, two with 4, and other counts, one star included, with 0.
    const int intro = stars == 3 ? 8 : stars == 2 ? 4 : 0;
    zq::AniPlayer* player = zq::AniPlayer::create(file, intro);
    if (!player)
        return;
    player->getPlayer()->setActionID(intro, true);
    holder->addChild(player, kStarChildZ);
    player->getPlayer()->setPlayState(zq::AniPlayState::Once, true);
    // The action that repeats after the intro is 2, 6 or 10 for one, two or three stars, and 0 for
    // other counts.
    const int loop = stars >= 1 && stars <= 3 ? 4 * stars - 2 : 0;
    // Makes the switch to the loop happen once, even if the play-over function is called again
    // later. The flag is on the heap so that copies of the callback share it.
    auto started = std::make_shared<bool>(false);
    player->setPlayOverFunction([player, loop, started](void*) {
        if (*started)
            return;
        *started = true;
        player->getPlayer()->setActionID(loop, true);
        player->getPlayer()->setPlayState(zq::AniPlayState::Loop, true);
    });
}

void CommonTools::addScreenTouchParticle(eng::Node* scene, eng::EventDispatcher& dispatcher) {
    if (!scene)
        return;
    eng::Layer* layer = eng::Layer::create();
    layer->setPosition({0, 0});
    scene->addChild(layer, kTouchLayerZ);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // The handler returns true for each touch, so swallowing is turned off to let the controls
    // under this layer still receive it.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [layer](eng::Touch* touch, eng::Event*) {
        if (auto* sparkle = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kTouchParticle)) {
            // The touch is converted to the layer's space because the sparkle becomes the layer's
            // child.
            sparkle->setPosition(layer->convertToNodeSpace(touch->getLocation()));
            layer->addChild(sparkle);
        }
        return true;
    };
    dispatcher.addEventListenerWithSceneGraphPriority(listener, layer);
}

// Angles are in degrees with the sign turned, so a target up and to the right by equal amounts
// gives -45, and one up and to the left gives 225.
float CommonTools::angleFromPoint(const eng::Vec2& from, const eng::Vec2& to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Handled first because the slope below divides by dx. Two equal points also end here and give
    // 90.
    if (dx == 0)
        return to.y > from.y ? -90.0f : 90.0f;
    if (dy == 0)
        return dx > 0 ? 0.0f : -180.0f;
    float angle = -std::atan(dy / dx) * 180.0f / std::numbers::pi_v<float>;
    // The arctangent covers just the right half of the plane, so a target to the left needs half a
    // turn added.
    if (dx <= 0)
        angle += 180.0f;
    return angle;
}

eng::Node* CommonTools::barHead(eng::Node* bar, const std::string& image, float currentPercent) {
    // A head that already exists is returned where it stands; currentPercent places a newly made
    // one only.
    if (eng::Node* head = bar->getChildByName(kBarHeadName))
        return head;
    // The name is tried as a loaded sprite frame first and as a picture file otherwise, so callers
    // can pass either kind.
    eng::Sprite* head = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(image)
                            ? eng::Sprite::createWithSpriteFrameName(image)
                            : eng::Sprite::create(image);
    if (!head)
        return nullptr;
    bar->addChild(head, kBarHeadZ);
    head->setName(kBarHeadName);
    head->setPositionX(barHeadX(bar, head, currentPercent));
    return head;
}

// Counted from the bar's middle, with half the head's width added. For a bar 200 wide and a head
// 20 wide, 0 percent gives -90, 50 gives 10 and 100 gives 110.
float CommonTools::barHeadX(eng::Node* bar, eng::Node* head, float percent) {
    const float w = bar->getContentSize().width;
    return percent * w / 100.0f - w / 2 + head->getContentSize().width / 2;
}

void CommonTools::delayTimeDo(eng::Node* node, float delay, Fn fn) {
    if (!node)
        return;
    // The wait is an action on the node itself, not a separate timer. An empty fn is allowed: it
    // is tested when the delay ends.
    node->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([fn = std::move(fn)] {
                                              if (fn)
                                                  fn();
                                          })));
}

// Builds a new avatar on each call. The account data is read once here, so an icon already on
// screen does not follow a later change of portrait, frame or picture.
eng::Node* CommonTools::getIcon(float scale) {
    zq::Spine* skeleton = zq::Spine::create(kAvatarSkeleton);
    if (!skeleton)
        return nullptr;
    skeleton->setAnimation(0, kAvatarAnimation, true);
    const Avatar avatar = avatarSource_ ? avatarSource_() : Avatar{};
    // The parts are placed on this bone. If the skeleton lacks it, the bare skeleton is returned
    // without portrait, picture or frame.
    if (skeleton->findBone(kAvatarBone)) {
        const eng::Vec2 at = skeleton->getBonePosition(kAvatarBone);
        zq::AniPlayer* portrait = zq::AniPlayer::create(kPortraitFile, avatar.icon);
        // Made even when a social picture is expected, so that the portrait remains if the picture
        // cannot be loaded.
        if (portrait) {
            portrait->setPosition(at);
            portrait->setScale(kPortraitScale);
            skeleton->addChild(portrait, kPortraitZ, kPortraitTag);
        }
        eng::Sprite* picture = avatar.picturePath.empty() ? nullptr : eng::Sprite::create(avatar.picturePath);
        // The width is tested because the scale below divides by it.
        if (picture && picture->getContentSize().width > 0) {
            picture->setScale(kPictureWidth / picture->getContentSize().width);
            // The height follows the picture's proportions: one of 200 by 100 is scaled by 0.4875
            // and gets a page of 97.5 by 48.75.
            const eng::Size size = {kPictureWidth, picture->getContentSize().height * picture->getScale()};
            if (CXPage* page = CXPage::create(size, picture)) {
                page->setPosition(at);
                skeleton->addChild(page, kPictureZ, kPictureTag);
                // Hidden only once the page exists, so a failed picture does not leave the frame
                // empty.
                if (portrait)
                    portrait->setVisible(false);
            }
        }
        if (zq::AniPlayer* frame = zq::AniPlayer::create(kFrameFile, avatar.frame)) {
            frame->setPosition(at);
            skeleton->addChild(frame, kFrameZ, kFrameTag);
        }
        // The bone moves with the looping animation and the parts are children of the skeleton,
        // not of the bone, so their positions are copied over again as it plays.
        skeleton->schedule(
            [skeleton](float) {
                const eng::Vec2 now = skeleton->getBonePosition(kAvatarBone);
                for (int tag : {kPortraitTag, kPictureTag, kFrameTag}) {
                    // The portrait, the picture and the frame may each be absent, so the lookup is
                    // checked for every tag.
                    if (eng::Node* part = skeleton->getChildByTag(tag))
                        part->setPosition(now);
                }
            },
            "headIconAndHeadIconFrame");
    }
    // Scaling the skeleton scales the parts with it, so the sizes above are worked out without
    // regard to scale.
    skeleton->setScale(scale);
    return skeleton;
}

void CommonTools::playGetPar(zq::UIBase* element) {
    if (!element)
        return;
    if (auto* group = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kGetParticle)) {
        // The group is added as a child at the element's own origin, so it moves with the element.
        group->setPosition({0, 0});
        element->addChild(group);
    }
}

void CommonTools::playGetPar(zq::UIBase* form, const std::string& child) {
    if (form)
        playGetPar(form->getChildByName(child));
}

void CommonTools::playGetAction(zq::UIBase* form, const std::string& child) {
    zq::UIBase* element = form ? form->getChildByName(child) : nullptr;
    if (!element)
        return;
    if (eng::FiniteTimeAction* action = zq::PlimoActionDataManager::getInstance().getGameActionBy(kGetAction))
        element->runAction(action);
}

void shakeNode(eng::Node* node, float duration, float interval) {
    if (!node)
        return;
    constexpr const char* kKey = "updateShake";
    const eng::Vec2 position = node->getPosition();
    // The shake itself does not touch the scale, but the end sets it back to this value, which
    // overrides a scale change made in the meantime.
    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    // Time adds up across calls of the stored callback, so it is kept in shared storage rather
    // than in a local variable.
    auto elapsed = std::make_shared<float>(0.0f);
    node->schedule(
        [node, duration, position, scaleX, scaleY, elapsed](float dt) {
            *elapsed += dt;
            // With a duration of zero or less the first tick skips the shaking and goes straight
            // to the restore below.
            if (*elapsed < duration) {
                auto& random = eng::random::visual();
                float dx = static_cast<float>(1 + random() % kShakeXRange);
                float dy = static_cast<float>(1 + random() % kShakeYRange);
                if (random() % 2 == 0) {
                    dx = -dx;
                    if (random() % 2 == 0)
                        dy = -dy;
                }
                // Absolute, not an offset from the remembered place: the game shakes nodes that sit at the origin.
                node->setPosition({dx, dy});
                return;
            }
            node->unschedule(kKey);
            node->setPosition(position);
            node->setScaleX(scaleX);
            node->setScaleY(scaleY);
        },
        interval, kKey);
}

} // namespace zorm
