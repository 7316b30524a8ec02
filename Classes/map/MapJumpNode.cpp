/*
 * Fills a pooled list with a row per group of levels and turns a row's button into a jump on the
 * map. init creates the page, then initUI hands the list a row factory and a fill callback that
 * leads to updateNodeInfo. Group indexes run from 0 there, while groupCount and openingPercent
 * work with counts. A row's state is worked out from LevelManager at each fill and not kept in
 * this node. A jump hangs its map work on the side bar's exit and then closes the bar, so that
 * work must not depend on this node.
 */
#include "Classes/map/MapJumpNode.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/PlayThen.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/base/GlobleConfig.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/action/Actions.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <fmt/format.h>

namespace zorm {

namespace {

// The row's elements.
constexpr const char* kHere = "or27";
constexpr const char* kPicture = "or28";
constexpr const char* kLocked = "or77";
constexpr const char* kOpenMarks[] = {"or36", "or33"};
constexpr const char* kComplete = "or37";
constexpr const char* kPlate = "or25";
constexpr const char* kBar = "or34";
constexpr const char* kStars = "tb15";
constexpr const char* kJump = "bt7";
// The number and the range each have one label per state: open, complete, locked.
constexpr const char* kNumbers[] = {"tb14", "tb13", "tb27"};
// Entries of kNumbers, kRanges and kPlateActions stand in the order of RowState, whose values
// index them.
constexpr const char* kRanges[] = {"tb12", "tb17", "tb29"};
// The plate's action per state.
constexpr int kPlateActions[] = {14, 15, 36};
constexpr int kPictureTag = 1011;
constexpr int kPictures = 12;
constexpr const char* kBarHead = "img/sidebar_map_j.png";

// The transition over the map while it jumps.
constexpr const char* kTransition = "xiaodonghua";
constexpr int kTransitionZ = 1000;
constexpr float kJumpDelay = 0.45f;
constexpr const char* kMapForm = "map";
constexpr const char* kSideBar = "sidebar";

// The values are array indexes, so a new or moved state needs the matching change in the three
// tables above.
enum RowState { Open = 0, Complete = 1, Locked = 2 };

void showIf(zq::UIBase* item, const char* name, bool shown) {
    if (zq::UIBase* e = item->getChildByName(name))
        e->setVisible(shown);
}

// The cast gives null both for an absent element and for one that is not a label, and either is
// skipped.
void setLabel(zq::UIBase* item, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<zq::UILabelBase*>(item->getChildByName(name)))
        label->setString(text);
}

} // namespace

// Up to 4 unlocked groups give 100 and the last groups of the list give 0. In between the result
// falls as groups are unlocked: 10 of 40 gives (10 - 4) / 40 * 100 = 15, so 85. The division is
// reached only with more than 12 groups, so a count of 0 never divides.
float MapJumpNode::openingPercent(int unlockedGroups, int groups) {
    float x = 100;
    if (unlockedGroups <= 4)
        x = 0;
    else if (unlockedGroups < groups - 7)
        x = static_cast<float>(unlockedGroups - 4) / static_cast<float>(groups) * 100;
    return 100 - x;
}

MapJumpNode* MapJumpNode::create() {
    auto* node = new MapJumpNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// A page that cannot be created still counts as success: create then returns an empty node rather
// than null, and page_ stays null.
bool MapJumpNode::init() {
    if (!eng::Node::init())
        return false;
    setCascadeOpacityEnabled(true);
    page_ = zq::UIManager::getInstance().createUIControlByName(kForm, kPage, true);
    if (!page_)
        return true;
    page_->setVisible(true);
    page_->setPosition({0, 0});
    addChild(page_);
    setContentSize(page_->getContentSize());
    initUI();
    return true;
}

void MapJumpNode::initUI() {
    auto* list = page_ ? page_->getChildByName<zq::UIListView>(kList) : nullptr;
    if (!list)
        return;
    const int levels = LevelManager::getInstance().levelCount();
    const int groups = groupCount(levels);
    list->setCascadeOpacityEnabled(true);
    // The first function makes a row, the second fills it for a list index. Indexes run down from
    // the newest group: with 40 groups, index 0 shows group 39 and index 39 shows group 0.
    list->setUseItemPoolMode(
        true, false, kPoolRows, groups,
        [] { return static_cast<eng::Node*>(zq::UIManager::getInstance().createUIControlByName(kForm, kRow, true)); },
        [this, groups](eng::Node* row, int i) {
            if (auto* item = dynamic_cast<zq::UIBase*>(row)) {
                item->setVisible(true);
                updateNodeInfo(item, groups - 1 - i);
            }
        });
    // The unlock level is turned into a count of groups, a begun group included: level 31 gives
    // (31 + 14) / 15 = 3.
    const int unlocked = groupCount(LevelManager::getInstance().getUnlockLevelId());
    list->jumpToPercent(openingPercent(unlocked, groups));
}

// A pooled row may still carry another group's look, so each element's visibility is set both
// ways, not just switched on. Group 2 covers levels 31 to 45 and has 45 stars in full; it opens
// once the unlock level is 31, as 30 < 31.
void MapJumpNode::updateNodeInfo(zq::UIBase* item, int group) {
    auto& levels = LevelManager::getInstance();
    const int unlock = levels.getUnlockLevelId();
    const int first = group * kGroupLevels + 1;
    // The last group may be short: with 100 levels, group 6 runs from 91 to 100 and its full score
    // is 30, not 45.
    const int last = std::min(group * kGroupLevels + kGroupLevels, levels.levelCount());
    const int stars = levels.getLevelStageStarCount(first, last);
    const int full = 3 * (last - first + 1);
    const bool open = group * kGroupLevels < unlock;
    const bool complete = stars >= full;
    // Locked is tested first, so the star count matters only for an open group.
    const RowState state = !open ? Locked : complete ? Complete : Open;

    // Open and not yet passed holds just for the group that contains the unlock level.
    showIf(item, kHere, open && last >= unlock);
    if (zq::UIBase* holder = item->getChildByName(kPicture)) {
        // The pictures repeat after 12 groups: group 11 takes picture 12 and group 12 takes
        // picture 1 again.
        const int picture = group % kPictures + 1;
        const std::string frame =
            open ? fmt::format("img/chatu{}.png", picture) : fmt::format("img/chatu{}g.png", picture);
        // The tag finds the sprite added by an earlier fill of this row, so a reused row changes
        // its frame instead of stacking a second sprite.
        auto* sprite = dynamic_cast<eng::Sprite*>(holder->getChildByTag(kPictureTag));
        if (!sprite) {
            sprite = eng::Sprite::createWithSpriteFrameName(frame);
            if (sprite) {
                sprite->setTag(kPictureTag);
                // An element's children stand around its centre.
                sprite->setPosition({0, 0});
                holder->addChild(sprite);
            }
        } else {
            sprite->setSpriteFrame(frame);
        }
    }
    showIf(item, kLocked, !open);
    for (const char* mark : kOpenMarks)
        showIf(item, mark, state == Open);
    showIf(item, kComplete, state == Complete);
    if (zq::UIBase* plate = item->getChildByName(kPlate))
        CommonTools::getInstance().changeAniAction(plate, kPlateActions[state], false);
    for (int s = 0; s < 3; ++s) {
        showIf(item, kNumbers[s], s == state);
        showIf(item, kRanges[s], s == state);
        if (s == state) {
            setLabel(item, kNumbers[s], std::to_string(group + 1));
            setLabel(item, kRanges[s], fmt::format("{:04d}~{:04d}", first, last));
        }
    }
    showIf(item, kBar, state == Open);
    showIf(item, kStars, state == Open);
    if (state == Open) {
        // 27 stars of 45 give 60 percent. A group within the list has at least one level, so full
        // is at least 3 and cannot be zero here.
        const float percent = static_cast<float>(stars) / static_cast<float>(full) * 100;
        if (auto* bar = item->getChildByName<zq::UIProgressBar>(kBar)) {
            bar->setPercent(percent, true);
            CommonTools::getInstance().registerBarHead(bar, kBarHead, percent);
        }
        setLabel(item, kStars, fmt::format("{}/{}", stars, full));
    }
    if (zq::UIBase* button = item->getChildByName(kJump)) {
        button->setVisible(open);
        button->setEnableUserTouch(open);
        // The group's first level is captured by value and the callback is set at each fill, so a
        // reused row jumps to the group it shows now.
        button->setTouchEndCallback([this, first](zq::UIBase*) { jump(first); });
    }
}

// Does nothing unless the side bar is open as a pop-up. The exit handler is added before close is
// called, so that it is in place when the bar leaves.
void MapJumpNode::jump(int level) {
    auto& ui = zq::UIManager::getInstance();
    auto* bar = dynamic_cast<zq::UICustomBase*>(ui.getPopUpForm(kSideBar));
    if (!bar)
        return;
    bar->setTouchEnable(false);
    // Captures the level alone, neither this node nor the bar, and looks the map form up again
    // when it runs.
    bar->onExitDelegate += [level](zq::UIBase*) {
        auto* map = dynamic_cast<UIFormMainMenu_B*>(zq::UIManager::getInstance().getFormByName(kMapForm));
        if (!map)
            return;
        map->setTouchEnable(false);
        // The transition is only decoration: if it cannot be created, the delayed jump below still
        // runs and gives touch back.
        if (zq::AniPlayer* transition = zq::AniPlayer::create(kTransition, 0)) {
            const eng::Size centre = zq::GlobleConfig::getInstance().getDesignResolutionHalfSize();
            transition->setPosition({centre.width, centre.height});
            map->addChild(transition, kTransitionZ);
            eng::Weak<eng::Node> played(transition);
            playOnceThen(transition, 0, [played] {
                // The removal is queued rather than done inside the animation's own end callback,
                // and the weak reference covers a transition that has gone by then.
                zq::Tools::pushFunctionToPlimoThread([played] {
                    if (eng::Node* node = played.get())
                        node->removeFromParent();
                });
            });
        }
        eng::Weak<eng::Node> menu(map);
        // The map moves 0.45 seconds in, while touch is off. Touch comes back in the same step, so
        // whoever changes this sequence must keep that call on its path.
        map->runAction(eng::Sequence::create({eng::DelayTime::create(kJumpDelay), eng::CallFunc::create([menu, level] {
                                                  if (auto* m = dynamic_cast<UIFormMainMenu_B*>(menu.get())) {
                                                      m->jumpToLevel(level, false);
                                                      m->setTouchEnable(true);
                                                  }
                                              })}));
    };
    bar->close();
}

} // namespace zorm
