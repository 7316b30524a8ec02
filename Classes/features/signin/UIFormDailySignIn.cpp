#include "Classes/features/signin/UIFormDailySignIn.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/UserProperties.h"
#include "Classes/features/rewardpopup/UIFormMailTip.h"
#include "Classes/features/signin/SignInItemNode.h"
#include "Classes/features/signin/SignInManager.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/shop/ADs.h"

namespace zorm {

namespace {
// Behaviour statistics of the reward pop-up's own video offer: shown, pressed, granted.
constexpr int kExtraShown = 9, kExtraPressed = 10, kExtraGranted = 11;

std::function<void()> stats(const char* params, int behaviour) {
    return [params, behaviour] {
        bridge::host().trackEvent("video", params);
        UserBehaviorAnalyze::getInstance().userBehaviorStats(behaviour);
    };
}
} // namespace

bool UIFormDailySignIn::init() {
    if (!UICustomBase::init())
        return false;
    initUI();
    return true;
}

void UIFormDailySignIn::onExit() {
    if (auto then = std::move(continuation_)) {
        continuation_ = {};
        then();
    }
    UICustomBase::onExit();
}

void UIFormDailySignIn::initUI() {
    auto& signIn = SignInManager::getInstance();
    signIn.setTodayPopedSignIn7Days();
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kVideoRefresh, this, [this] {
        bridge::host().trackEvent("video", "action,sign_success");
        saveData(2, false);
    });
    for (int day = 0; day < SignInManager::kDays; ++day)
        if (zq::UIBase* slot = element("or" + std::to_string(kFirstDay + day)))
            if (SignInItemNode* cell = SignInItemNode::create(day))
                slot->addChild(cell);
    if (signIn.isTodaySignIn7DaysOver())
        return;
    if (UserProperties::getInstance().sign.doubleVideo && bridge::host().hasRewardAd(kVideoPlacement))
        createADBtnGroup();
    else
        createBtnGroup();
}

zq::UIBase* UIFormDailySignIn::addRow(const char* name) {
    zq::UIBase* holder = element(kButtons);
    zq::UIBase* row = holder ? zq::UIManager::getInstance().createUIControlByName(kRowForm, name) : nullptr;
    if (!row)
        return nullptr;
    row->setVisible(true);
    row->setPosition(eng::Vec2(0, 0));
    holder->addChild(row);
    return row;
}

void UIFormDailySignIn::createBtnGroup() {
    if (zq::UIBase* row = addRow("or24"))
        if (zq::UIBase* claim = row->findChildByName(kRowForm, "bt7"))
            claim->setTouchEndCallback([this](zq::UIBase*) { saveData(1, false); });
}

void UIFormDailySignIn::createADBtnGroup() {
    zq::UIBase* row = addRow("or9");
    if (!row)
        return;
    if (zq::UIBase* claim = row->findChildByName(kRowForm, "bt1"))
        claim->setTouchEndCallback([this](zq::UIBase*) { saveData(1, false); });
    if (zq::UIBase* video = row->findChildByName(kRowForm, "bt2")) {
        bridge::host().trackEvent("video", "action,sign_show");
        video->setTouchEndCallback([](zq::UIBase*) {
            bridge::host().trackEvent("video", "action,sign_click");
            ADs::getInstance().showRewardADNoLoading(kVideoPlacement, kVideoId);
        });
    }
    if (zq::UIBase* glow = row->findChildByName(kRowForm, "or43"))
        glow->runEnterAction();
}

void UIFormDailySignIn::saveData(int multiplier, bool) {
    auto& signIn = SignInManager::getInstance();
    // A late video result after today's claim, or a second tap, claims nothing.
    if (signIn.isTodaySignIn7DaysOver() || signIn.rewardsOfDay(signIn.progress()).empty())
        return;
    setTouchEnable(false);
    TitleNode::setAllMoneyNodeRefresh(false);
    const auto result = signIn.claimToday(multiplier);
    if (auto* popup = dynamic_cast<UIFormMailTip*>(result.popup))
        popup->registerStatsCallback(stats("action,sign_extra_show", kExtraShown),
                                     stats("action,sign_extra_click", kExtraPressed),
                                     stats("action,sign_extra_success", kExtraGranted), {});
    close();
}

} // namespace zorm
