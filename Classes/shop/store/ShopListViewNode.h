#pragma once
// The shop's list of packs: the beginner pack, the gift packs, the remove-ads pack, the coin packs and the free
// video. One list serves the main menu's shop tab (tab mode) and the shop pop-up; each builds its own.
//
// The short list shows the remote shop record's "initial" ids (a pack that may not show is replaced by a gift pack)
// with the free video after the second row, and a row that opens the full list: the "gift" ids, the free video, then
// the "coin" ids. Buying only asks the payment logic; the purchase handler grants, and the list only shows the
// result (the thank-you note, the rebuilt list) when the product's name is broadcast.
//
// A video result reaches every live list (the hidden shop tab stays alive under the shop pop-up), so only the list
// whose video button was pressed takes it.

#include "Classes/map/BottomParentNode.h"
#include "Classes/shop/PaymentLogic.h"

#include <functional>
#include <string>
#include <vector>

namespace zq {
class UIBase;
class UIListView;
} // namespace zq

namespace zorm {

class CheckNetADNode;

class ShopListViewNode : public BottomParentNode {
public:
    static constexpr const char* kLayout = "shoplist";
    static constexpr const char* kRoot = "or2";
    static constexpr const char* kList = "tb1";
    static constexpr const char* kPopupHeader = "tb2";
    static constexpr const char* kTabHeader = "tb3";
    static constexpr const char* kPopupFooter = "tb4";
    static constexpr const char* kTabFooter = "tb5";
    static constexpr const char* kNoAdsBanner = "tb7";
    static constexpr const char* kBigGiftLayout = "shoplist_1";
    static constexpr const char* kBigGiftItem = "or1";
    static constexpr const char* kNormalLayout = "shoplist_2";
    static constexpr const char* kNormalItem = "or3";
    static constexpr const char* kMoreLayout = "shoplist_3";
    static constexpr const char* kMoreItem = "or1";
    static constexpr const char* kVideoLayout = "shoplist_4";
    static constexpr const char* kVideoItem = "or3";
    static constexpr const char* kVideoResult = "RewardAD_WatchAD";
    static constexpr int kVideoAdId = 3;
    static constexpr int kVideoFromLevel = 6;
    static constexpr int kVideoBeckonAction = 581;
    static constexpr float kDelayStep = 0.1f;
    static constexpr float kFadeTime = 0.3f;
    static constexpr float kShineDelay = 0.3f;

    // The owner's view of a purchase: before (false) and after (true) the list shows it, whether it was bought,
    // and the pay id.
    using ResultCallback = std::function<void(bool after, bool bought, PAY_ID payId)>;

    static ShopListViewNode* create(bool tabMode);
    ~ShopListViewNode() override;

    void resetState(bool shown) override;
    void onEnter() override;
    void refreshListView(bool fullOrder);
    bool isShowPayID(PAY_ID payId) const;
    zq::UIBase* item(PAY_ID payId);
    void registerADBtn();
    void pushItem(zq::UIBase* item);
    zq::UIBase* showBigGiftPayment(PAY_ID payId, bool beginnerPack);
    zq::UIBase* shouNormalPayment(PAY_ID payId);
    // A purchase's result, shown on the next tick; `name` is the product's broadcast name.
    void payCallbackWithPayid(const std::string& name, PAY_ID payId, float price);
    void payCallback(PAY_ID payId, float price);
    void onVideoWatched();
    void setResultCallback(ResultCallback fn) { resultCallback_ = std::move(fn); }
    // Centres the list in its holder.
    void fitTo(zq::UIBase* holder);

    // The short order of the "initial" list: refused ids replaced by gift packs 10 and 11, as the list decides.
    static std::vector<PAY_ID> shortOrder(std::vector<PAY_ID> ids, const std::function<bool(PAY_ID)>& shown);

    zq::UIBase* root() const { return root_; }
    zq::UIListView* list() const { return list_; }
    bool isTabMode() const { return tabMode_; }
    bool isFullOrder() const { return fullOrder_; }
    bool hasPurchased() const { return purchased_; }
    // The pay ids of the rows, in order, with kVideoRow for the free video.
    static constexpr PAY_ID kVideoRow = -1;
    const std::vector<PAY_ID>& rows() const { return rows_; }
    // The row of a pay id (kVideoRow for the free video), or null.
    zq::UIBase* rowCell(PAY_ID payId) const;
    CheckNetADNode* videoNode() const { return videoNode_; }
    bool isVideoAsked() const { return videoAsked_; }

private:
    ShopListViewNode() = default;
    bool initWith(bool tabMode);
    void placeOnScreen();
    zq::UIBase* addTemplate(const std::string& layout, const std::string& element);
    void addRow(PAY_ID payId);
    void listenFor(const std::string& name, PAY_ID payId, float price);
    void buy(PAY_ID payId);
    void showGiftRewards(zq::UIBase* cell, const PaymentLogic::PayConfig& product);

    zq::UIBase* root_ = nullptr;
    zq::UIListView* list_ = nullptr;
    bool tabMode_ = false;
    bool animated_ = false;
    bool fullOrder_ = false;
    bool purchased_ = false;
    bool videoAsked_ = false;
    PAY_ID buying_ = -1;
    float itemDelay_ = 0, fadeTime_ = 0;
    int giftCounter_ = 0;
    CheckNetADNode* videoNode_ = nullptr;
    ResultCallback resultCallback_;
    std::vector<PAY_ID> rows_;
    std::vector<zq::UIBase*> cells_;
    std::vector<std::string> listening_;
};

} // namespace zorm
