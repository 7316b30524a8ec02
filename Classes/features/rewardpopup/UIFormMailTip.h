#pragma once
// The shared reward pop-up: the rewards a feature has just granted, as cells on a ring (two rows when shown twice),
// then, after a short pause, every reward flies off: coins and the second currency to the pop-up's own title bar,
// which counts up as the icons land, everything else into the bag below. When the last flight is home the pop-up
// offers the doubling video when asked to, or reports that it is done, and closes itself.
//
// It never grants: the caller has granted before it opens, and the bar starts from the balance less the shown
// amounts. A reward that cannot fly (no cell holder, no target, no count) counts as landed at once, so a pop-up with
// nothing to fly still finishes and closes. The finish runs once, whichever flight gets home first.

#include "Classes/common/RewardPopup.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <array>
#include <functional>
#include <vector>

namespace zorm {

class TitleNode;

class UIFormMailTip : public zq::CreateSimpleT<UIFormMailTip, zq::UICustomBase>, public RewardPopup {
public:
    using CreateSimpleT::CreateSimpleT;
    using Fn = std::function<void()>;

    static constexpr const char* kForm = "mail_get";
    static constexpr const char* kCellLayout = "mget_list";
    static constexpr const char* kCellControl = "or1";
    static constexpr const char* kCellIcon = "tb1";
    static constexpr const char* kCellCount = "tb2";
    static constexpr const char* kCellIconPlayer = "itemAni";
    static constexpr const char* kCells = "or6";
    static constexpr const char* kTwiceMark = "tb24";
    static constexpr const char* kTitleHolder = "or45";
    static constexpr const char* kTitleFrame = "or28";
    static constexpr const char* kBag = "or25";
    static constexpr const char* kBagShine = "or29";
    static constexpr const char* kBagTarget = "or26";
    static constexpr const char* kCollectButton = "bt5";
    static constexpr const char* kScreenButton = "bt6";
    static constexpr const char* kDoubleForm = "ad_double";
    static constexpr const char* kVideoPlacement = "freevideo";
    static constexpr const char* kLandingSound = "sounds/ui_mark_fly.mp3";

    static constexpr float kCollectDelay = 0.75f;
    static constexpr float kQuickCollectDelay = 0.65f;
    static constexpr float kBagRestDelay = 0.5f;
    static constexpr float kFinishAfterBag = 0.1f;
    static constexpr float kCellScale = 1.3f;
    static constexpr float kSingleCellScale = 1.25f;
    static constexpr int kCellZ = 1;
    // Editor actions of a cell's icon: a plain item, and a time-limited booster copy.
    static constexpr int kIconAction = 463;
    static constexpr int kLimitedIconAction = 466;
    // The pass's frame items change picture with its theme, one of twelve.
    static constexpr int kPassThemes = 12;
    static constexpr const char* kPassTag = "newbattlepass";

    enum StatsHook { Shown = 0, Pressed = 1, Rewarded = 2, Finished = 3 };

    // --- fills (RewardPopup)
    void initWithRewardData(const std::vector<RewardInfo>& rewards, bool twice, bool offerDouble, bool third,
                            FromUIName from) override;
    void initWithPlayAnimation(const std::vector<RewardInfo>& rewards, bool, bool) override;
    void initWithPlayAnimation(const RewardInfo& reward, bool a, bool b) {
        initWithPlayAnimation(std::vector<RewardInfo>{reward}, a, b);
    }
    void initWithRewardInfo(const RewardInfo& reward, bool twice, bool offerDouble, bool third);

    void registerStatsCallback(Fn shown, Fn pressed, Fn rewarded, Fn finished);
    zq::UIBase* createItemList(const RewardInfo& reward);
    void showBt(bool show);
    void uiaction(const std::vector<RewardInfo>& rewards, bool offerDouble);
    void popADDoubleForm(const std::vector<RewardInfo>& rewards);

    // The double-video form's own fill, installed by that form: the shown list, the three statistics hooks, the
    // source and the finished hook. Empty: the offer cannot be shown.
    using DoubleFormInit = std::function<void(zq::UIBase* form, const std::vector<RewardInfo>&, Fn shown, Fn pressed,
                                              Fn rewarded, FromUIName, Fn finished)>;
    static DoubleFormInit& doubleFormInit();

    const std::vector<RewardInfo>& shownList() const { return shown_; }
    const std::vector<eng::Vec2>& cellOffsets() const { return offsets_; }
    bool hasItems() const { return hasItems_; }
    bool hasCurrency() const { return hasCurrency_; }
    bool isFinished() const { return finished_; }
    TitleNode* titleBar() const { return title_; }

    // The shade over the screen behind, below every element, reaching past every screen shape.
    static constexpr int kShadeZ = -1000;
    static constexpr float kShadeSide = 4000.0f;

    bool init() override;
    ~UIFormMailTip() override;
    void onExit() override;

private:
    void finish();
    void flyCurrency(std::size_t i, zq::UIBase* cells);
    void flyItem(std::size_t i, zq::UIBase* cells, zq::UIBase* bag);
    void itemLanded(std::size_t i);

    FromUIName from_ = FromUIName_None;
    std::vector<RewardInfo> shown_;
    std::vector<eng::Vec2> offsets_;
    bool hasItems_ = false;
    bool hasCurrency_ = false;
    std::array<Fn, 4> stats_;
    TitleNode* title_ = nullptr;
    bool finished_ = false;
    bool quick_ = false;
    bool showItems_ = true;
    bool offerDouble_ = false;
    bool leaving_ = false;
};

} // namespace zorm
