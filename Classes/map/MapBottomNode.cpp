/*
 * Draws the tab bar and tells its owner when the tab changes. A touch on a button and a call from
 * outside take the same path: the current tab is stored, the whole bar is redrawn from it, and
 * then the callback runs. The redraw also recounts the event notices, so the refresh broadcast can
 * bring the badge up to date without a tab change.
 */
#include "Classes/map/MapBottomNode.h"

#include "Classes/data/GameData.h"
#include "Classes/map/MapFeatures.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

#include <fmt/format.h>

namespace zorm {

namespace {

constexpr const char* kShowFormat = "show{}";
constexpr const char* kStandFormat = "stand{}_{}";
// The standing pose of the current tab, and of the others.
constexpr int kStandCurrent = 2, kStandOther = 1;
constexpr const char* kMarkedOut = "or38";

} // namespace

// A bar that fails to initialise is deleted by hand, since it has not been given to autorelease
// yet.
MapBottomNode* MapBottomNode::create(bool mapFirst) {
    auto* bar = new MapBottomNode();
    if (!bar->initWith(mapFirst)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool MapBottomNode::initWith(bool mapFirst) {
    if (!eng::Node::init())
        return false;
    // Set before the first draw, which reads it. The tab callback does not run for this starting
    // tab.
    currentTab_ = mapFirst ? Map : Events;
    topControl_ = zq::UIManager::getInstance().createUIControlByName(kLayout, kControl);
    // Without the control the bar is still created: each lookup of a part then gives null and the
    // drawing steps skip it.
    if (topControl_) {
        topControl_->setVisible(true);
        topControl_->setPosition({0, 0});
        addChild(topControl_);
        zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kRefresh, topControl_,
                                                                       [this] { tableUI(false); });
    }
    initUI();
    tableUI(false);
    return true;
}

zq::UIBase* MapBottomNode::part(const std::string& name) const {
    return topControl_ ? topControl_->findChildByName(kLayout, name) : nullptr;
}

zq::Spine* MapBottomNode::addSpineChild(const std::string& button) {
    zq::UIBase* holder = part(button);
    zq::Spine* skeleton = holder ? zq::Spine::create(kSkeleton) : nullptr;
    if (skeleton) {
        holder->addChild(skeleton, 1);
    }
    return skeleton;
}

void MapBottomNode::initUI() {
    mapSpine_ = addSpineChild(kMapButton);
    eventSpine_ = addSpineChild(kEventsButton);
    shopSpine_ = addSpineChild(kShopButton);
    const std::pair<const char*, MainTableType> buttons[] = {
        {kMapButton, Map}, {kEventsButton, Events}, {kShopButton, Shop}};
    for (const auto& [name, tab] : buttons) {
        // The tab is copied into the handler, because the loop's own variable is gone by the time
        // of a touch.
        if (zq::UIBase* button = part(name))
            button->setTouchEndCallback([this, tab = tab](zq::UIBase*) { setTouchEndCall(tab); });
    }
}

void MapBottomNode::setTouchEndCall(MainTableType tab) {
    // Choosing the tab that is already current does nothing, so neither the show animation nor the
    // callback is repeated.
    if (tab == currentTab_)
        return;
    currentTab_ = tab;
    if (tab == Events)
        GameData::getInstance().eventIntroQueued = false;
    // The new tab must be stored by now, since the redraw compares each button with it. The
    // callback comes last and finds the bar already up to date.
    tableUI(true);
    if (tabChangeCallback_)
        tabChangeCallback_(tab);
}

void MapBottomNode::setNodeVisible(const std::string& name, bool visible) {
    if (zq::UIBase* node = part(name))
        node->setVisible(visible);
}

void MapBottomNode::switchIcon(const std::string& button, int tab, zq::Spine* skeleton, bool animate) {
    if (!part(button) || !skeleton)
        return;
    const bool current = tab == currentTab_;
    // Animation names count tabs from 1. For Events (2) that gives "show3" when it becomes current
    // with animation, "stand3_2" when it is current without, and "stand3_1" when another tab is
    // current.
    const std::string name = current && animate
                                 ? fmt::format(kShowFormat, tab + 1)
                                 : fmt::format(kStandFormat, tab + 1, current ? kStandCurrent : kStandOther);
    skeleton->setAnimation(0, name, false);
}

void MapBottomNode::tableUI(bool animate) {
    // Has to come first: it recounts the notices, and both the flag and the count are used further
    // down.
    hasNotice_ = isFristRed();
    const bool onMap = currentTab_ == Map;
    setNodeVisible("or22", onMap);
    setNodeVisible("or25", onMap);
    setNodeVisible("or26", !onMap);
    switchIcon(kMapButton, Map, mapSpine_, animate);

    const bool onEvents = currentTab_ == Events;
    // Of the events button's two sets of parts, one is for no notices and the other for some; each
    // set has its own current and not-current look.
    setNodeVisible("or23", onEvents && !hasNotice_);
    setNodeVisible("or27", onEvents && !hasNotice_);
    setNodeVisible("or28", !onEvents && !hasNotice_);
    setNodeVisible("or34", onEvents && hasNotice_);
    setNodeVisible("or35", !onEvents && hasNotice_);
    switchIcon(kEventsButton, Events, eventSpine_, animate);
    setNodeVisible("or32", hasNotice_);

    auto& data = GameData::getInstance();
    // With 2 seen and 3 waiting the badge shows 3 on the other tabs. Opening Events stores 3, and
    // the badge then stays hidden until the count differs. A count of 0 never counts as unseen.
    const bool unseen = hasNotice_ && noticeCount_ != data.seenEventNoticeCount;
    if (zq::UIBase* badge = part(kBadge)) {
        badge->setVisible(!onEvents && unseen);
        if (badge->isVisible())
            badge->runEnterAction();
    }
    if (auto* label = dynamic_cast<zq::UILabelBase*>(part(kBadgeLabel)))
        label->setString(noticeCount_);
    if (onEvents && unseen)
        data.seenEventNoticeCount = noticeCount_;
    if (zq::UIBase* marked = part(kMarkedOut)) {
        marked->setVisible(false);
        marked->runEnterAction();
    }

    const bool onShop = currentTab_ == Shop;
    setNodeVisible("or24", onShop);
    setNodeVisible("or29", onShop);
    setNodeVisible("or30", !onShop);
    switchIcon(kShopButton, Shop, shopSpine_, animate);
}

// Counts features, not single rewards: each installed line that answers true adds one, and empty
// slots are skipped. The member count is overwritten on each call.
bool MapBottomNode::isFristRed() {
    noticeCount_ = 0;
    for (const auto& line : map::features().eventNotices)
        if (line && line())
            ++noticeCount_;
    return noticeCount_ > 0;
}

// The anchor's position is relative to its parent, so the parent does the conversion to world
// space. Without an anchor or a parent the result is the origin.
eng::Vec2 MapBottomNode::getNoticePosition() const {
    zq::UIBase* anchor = part(kNoticeAnchor);
    if (!anchor || !anchor->getParent())
        return {0, 0};
    return anchor->getParent()->convertToWorldSpace(anchor->getPosition());
}

} // namespace zorm
