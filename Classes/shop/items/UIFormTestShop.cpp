/*
 * Builds a scrolling list from the test shop table and listens for the purchase of each entry. A
 * tap on a row starts a payment and ends there; the result arrives later as a named refresh, which
 * marks the form as bought and shows the goods. Asking for more rows sets showAll_ and builds the
 * whole list again. Both the reward pop-up and the rebuild are put off with nextTick, so they run
 * outside the callback that asked for them.
 */
#include "Classes/shop/items/UIFormTestShop.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"

#include <fmt/format.h>

namespace zorm {

namespace {

const RDTestShopData* goods() {
    return RunDataManager::getInstance().getRunData<RDTestShopData>(RunDataManager::TEST_SHOP);
}

// What the purchase handler granted for a row: the product's own goods when its pay id is a product, else the row's.
std::vector<RewardInfo> grantedFor(int row, int payId) {
    // A non-negative pay id in the returned product means the lookup found one. Its rewards then
    // win over the table's, even if they are empty.
    const auto product = PaymentLogic::getInstance().getPayConfig(payId);
    if (product.payId >= 0)
        return product.rewards;
    const RDTestShopData* table = goods();
    return table ? table->getGiftItem(row) : std::vector<RewardInfo>{};
}

} // namespace

bool UIFormTestShop::init() {
    if (!UICustomBase::init())
        return false;
    list_ = element<zq::UIListView>(kList);
    onTap(kCloseButton, [this] { close(); });
    setText(kCoinsLabel, GameData::getInstance().getGold());
    // The coin label follows the same refresh group as the title bar, so coins granted while the
    // form is open show up without a rebuild.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(
        TitleNode::kCoinGroup, this, [this] { setText(kCoinsLabel, GameData::getInstance().getGold()); });
    if (const RDTestShopData* table = goods()) {
        // Listeners are set for the whole table, not just the rows on show, and here rather than
        // in buildList, so expanding the list does not register them again.
        for (int i = 0; i < table->getSize(); ++i) {
            const int payId = table->getPayId(i);
            // The name is made from the pay id: a row with pay id 12 listens for "testShop_12".
            zq::UIManager::getInstance().registerUIRefreshFunctionWithName(
                fmt::format("testShop_{}", payId), this, [this, i, payId] {
                    nextTick(this, [this, i, payId] {
                        bought_ = true;
                        CommonTools::getInstance().showAward(grantedFor(i, payId), false, false, false, FromUIName_None,
                                                             {}, false, false);
                    });
                });
        }
    }
    buildList();
    return true;
}

// Can be called again at any time, as it empties the list first. The order is header, rows, then
// one closing element.
void UIFormTestShop::buildList() {
    if (!list_)
        return;
    list_->removeAllItems();
    list_->jumpToPercent(0);
    auto& ui = zq::UIManager::getInstance();
    if (zq::UIBase* header = ui.createUIControlByName(kForm, kHeader, true)) {
        header->setVisible(true);
        header->setEnableUserTouch(true);
        list_->pushBackCustomItem(header);
    }
    const int rows = goods() ? goods()->getSize() : 0;
    // With ten entries the first build shows six rows and the "more" element, and after the tap
    // ten rows and the footer. With exactly six there is nothing to expand, so the footer comes at
    // once.
    for (int i = 0; i < rows && (showAll_ || i < kShortList); ++i)
        if (zq::UIBase* row = makeRow(i))
            list_->pushBackCustomItem(row);
    zq::UIBase* end = rows > kShortList && !showAll_ ? makeMoreRows() : ui.createUIControlByName(kForm, kFooter, true);
    if (end) {
        end->setVisible(true);
        list_->pushBackCustomItem(end);
    }
    list_->jumpToPercent(0);
}

// Returns null when the template cannot be created, and buildList then skips the entry. Parts
// missing from the layout are passed over one by one, so a row may come out incomplete but still
// usable.
zq::UIBase* UIFormTestShop::makeRow(int index) {
    const RDTestShopData* table = goods();
    zq::UIBase* row = zq::UIManager::getInstance().createUIControlByName(kRowLayout, kRow, true);
    if (!row || !table)
        return row;
    row->setVisible(true);
    const auto image = table->getImage(index);
    if (zq::UIBase* icon = row->getChildByName(kRowIcon); icon && image.size() >= 2 && image[0] >= 0)
        if (zq::AniPlayer* player = zq::AniPlayer::create(zq::AnimationID(image[0], image[1]))) {
            player->setPosition({0, 0});
            icon->addChild(player);
        }
    const int payId = table->getPayId(index);
    // Captures the pay id by value and not the form, so the callback does not depend on the form
    // or the row index.
    if (zq::UIBase* buy = row->getChildByName(kRowBuy))
        buy->setTouchEndCallback([payId](zq::UIBase*) { PaymentLogic::getInstance().pay(payId); });
    if (auto* title = row->getChildByName<zq::UILabelBase>(kRowTitle))
        title->setString(table->getTitleName(index));
    if (auto* price = row->getChildByName<zq::UILabelBase>(kRowPrice)) {
        // The store's own price text wins. Otherwise the table's price, kept in hundredths, is
        // divided: 499 becomes "US$4.99".
        const std::string local = PaymentLogic::getInstance().getPayPrice(payId);
        price->setFormatString(local.empty() ? fmt::format("US${:.2f}", table->getPrice(index) / 100.0) : local);
    }
    for (const char* name : kRowHidden)
        if (zq::UIBase* part = row->getChildByName(name))
            part->setVisible(false);
    return row;
}

zq::UIBase* UIFormTestShop::makeMoreRows() {
    zq::UIBase* more = zq::UIManager::getInstance().createUIControlByName(kMoreLayout, kMoreRows, true);
    if (zq::UIBase* button = more ? more->getChildByName(kMoreButton) : nullptr)
        button->setTouchEndCallback([this](zq::UIBase*) {
            // The rebuild removes the very button whose callback is running, so it has to wait
            // until that callback has returned.
            nextTick(this, [this] {
                showAll_ = true;
                buildList();
            });
        });
    return more;
}

} // namespace zorm
