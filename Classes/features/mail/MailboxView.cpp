/*
 * Builds the mailbox's list from MailSystem and carries out the takes. initUI hands the list view
 * two callbacks: createRow makes a blank row and initListviewItemUI fills it for an index, so a
 * row can be reused for another mail. A take locks the view, changes MailSystem, then leaves the
 * rebuild to a deferred function. Those functions hold a plain pointer to the view and a weak one
 * to the root element, so the view must live as long as that element.
 */
#include "Classes/features/mail/MailboxView.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/LifeTime.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/features/mail/MailSystem.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "engine/widget/Widget.h"

namespace zorm {

namespace {

constexpr int kRowZ = 1, kRewardListZ = 2;
constexpr int kThousand = 1000;

// Kinds whose reward number is a span in minutes, which countText shows as a time instead of a
// quantity.
bool countsMinutes(int kind) {
    switch (kind) {
    case ItemType_FreePowerMinutes:
    case ItemType_NoLimit1:
    case ItemType_NoLimit2:
    case ItemType_NoLimit3:
    case ItemType_BundleNoLimit: return true;
    default: return false;
    }
}

const Item* itemOf(int kind) {
    auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    return items ? items->getItemByType(kind) : nullptr;
}

} // namespace

MailboxView::MailboxView(zq::UIBase* root, zq::UIBase* locked, Elements names)
    : root_(root), locked_(locked), names_(std::move(names)) {}

// Looks the element up afresh through the weak root, so the result is null both for an unknown
// name and once the root is gone. Callers have to test it.
zq::UIBase* MailboxView::find(const std::string& name) const {
    zq::UIBase* root = root_.get();
    return root ? root->getChildByName(name) : nullptr;
}

// Drops one digit per pass: 1000 goes to 100, 10, 1 and 0, which makes 4. A negative number never
// enters the loop and gives 0 too.
int MailboxView::get_length(int number) {
    int digits = 0;
    for (; number > 0; number /= 10)
        ++digits;
    return digits;
}

std::string MailboxView::countText(int kind, int count) {
    // Minutes are tested before the size, so a span of 1000 or more still reads as a time and gets
    // no "k".
    if (countsMinutes(kind))
        return formatLifeTime(count, false);
    if (count < kThousand)
        return std::to_string(count);
    // Integer division drops the rest: 1999 reads "1k" and 12500 reads "12k".
    return std::to_string(count / kThousand) + "k";
}

// One answer from MailSystem drives the button and both panels, so the empty and the filled state
// cannot show together. Each element may be missing from the layout.
void MailboxView::showUI() {
    const bool any = MailSystem::getInstance().hasMail();
    if (zq::UIBase* button = find(names_.takeAll)) {
        button->setEnableUserTouch(any);
        button->setVisible(any);
    }
    if (zq::UIBase* full = find(names_.notEmpty))
        full->setVisible(any);
    if (zq::UIBase* empty = find(names_.empty))
        empty->setVisible(!any);
}

void MailboxView::initUI() {
    showUI();
    // The count this build works with. Rows from this index on stay hidden until the next initUI.
    mails_ = static_cast<int>(MailSystem::getInstance().userMails().size());
    // This row serves to measure the template; createRow gives the size to each pooled row. If the
    // template cannot be made, the earlier size stays.
    if (zq::UIBase* probe = zq::UIManager::getInstance().createUIControlByName(kRowLayout, kRow, true))
        rowSize_ = probe->getContentSize();
    auto* list = dynamic_cast<zq::UIListView*>(find(names_.list));
    if (zq::UIBase* button = find(names_.takeAll))
        button->setTouchEndCallback([this](zq::UIBase*) { takeAll(); });
    if (!list)
        return;
    // Two mails give 4 slots, so indexes 2 and 3 have no mail and initListviewItemUI must hide
    // them. From 5 mails on, the slots equal the mails: 7 mails give 7 slots with the larger pool
    // value.
    const bool few = mails_ < kFewRows;
    list->setUseItemPoolMode(
        true, false, few ? kPoolFew : kPoolMany, few ? kMinimumSlots : mails_, [this] { return createRow(); },
        [this](eng::Node* row, int index) { initListviewItemUI(dynamic_cast<zq::UIBase*>(row), index); });
    list->jumpToPercent(0);
}

// Makes what all rows share, including an empty reward list; whatever depends on the mail is left
// to initListviewItemUI. A missing template gives a plain node instead of null, which the cast in
// initUI's callback turns into null and the fill then skips.
eng::Node* MailboxView::createRow() {
    zq::UIBase* row = zq::UIManager::getInstance().createUIControlByName(kRowLayout, kRow, true);
    if (!row)
        return eng::Node::create();
    row->setVisible(true);
    row->setContentSize(rowSize_);
    row->setLocalZOrder(kRowZ);
    if (zq::UIBase* holder = row->getChildByName(kRowRewards)) {
        auto* rewards = eng::createAutoreleased<zq::UIListView>();
        const eng::Size size = holder->getContentSize();
        rewards->initWithSize(size, eng::ScrollDirection::Horizontal);
        if (rewards->getListView())
            rewards->getListView()->setScrollBarEnabled(false);
        rewards->setPosition(-size.width / 2, -size.height / 2);
        // fillRewards finds the list again by this name.
        rewards->setName(kRowRewardList);
        holder->addChild(rewards, kRewardListZ);
    }
    return row;
}

// The row may have shown another mail before, so visibility, button, icon, text and rewards are
// all set again here.
void MailboxView::initListviewItemUI(zq::UIBase* row, int index) {
    if (!row)
        return;
    const auto& mails = MailSystem::getInstance().userMails();
    // Both bounds matter: mails_ dates from the last build, while the live list may have become
    // shorter since.
    if (index >= mails_ || index >= static_cast<int>(mails.size())) {
        row->setVisible(false);
        return;
    }
    row->setVisible(true);
    if (zq::UIBase* take = row->getChildByName(kRowTake)) {
        take->setEnableUserTouch(true);
        // The index is a position in userMails at the time of the fill. It goes stale when that
        // list changes, which is why each take ends in a rebuild.
        take->setTouchEndCallback([this, index](zq::UIBase*) { takeOne(index); });
    }
    const MailSystem::MailConfig* config =
        MailSystem::getInstance().getMailConfig(mails[static_cast<std::size_t>(index)].flag);
    if (zq::UIBase* holder = row->getChildByName(kRowIconHolder)) {
        // Without this, a reused row would keep the former mail's icon beneath the new one.
        if (eng::Node* old = holder->getChildByName(kRowIcon))
            old->removeFromParent();
        if (config)
            if (zq::AniPlayer* icon = zq::AniPlayer::create(config->icon)) {
                icon->setName(kRowIcon);
                const eng::Size size = holder->getContentSize();
                icon->setPosition(size.width / 2, size.height / 2);
                holder->addChild(icon);
            }
    }
    if (auto* text = row->getChildByName<zq::UILabelBase>(kRowText))
        text->setString(config ? config->text : "");
    fillRewards(row, index);
}

// Expects an index that initListviewItemUI has already checked, since it reads userMails without a
// test of its own.
void MailboxView::fillRewards(zq::UIBase* row, int index) {
    zq::UIBase* holder = row->getChildByName(kRowRewards);
    auto* list = holder ? dynamic_cast<zq::UIListView*>(holder->getChildByName(kRowRewardList)) : nullptr;
    if (!list)
        return;
    list->removeAllItems();
    const auto& mail = MailSystem::getInstance().userMails()[static_cast<std::size_t>(index)];
    auto& ui = zq::UIManager::getInstance();
    for (const RewardInfo& reward : mail.rewards) {
        zq::UIBase* cell = ui.createUIControlByName(kCellLayout, kCell, true);
        if (!cell)
            continue;
        cell->setVisible(true);
        const int kind = static_cast<int>(reward.item);
        // The animation needs two numbers; with fewer, the cell keeps the look of its template.
        if (const Item* item = itemOf(kind); item && item->listAnim.size() >= 2)
            CommonTools::getInstance().changeAnimation(cell->getChildByName(kCellIcon),
                                                       zq::AnimationID(item->listAnim[0], item->listAnim[1]));
        if (auto* count = cell->getChildByName<zq::UILabelBase>(kCellCount))
            count->setString(countText(kind, reward.num));
        eng::Size size = cell->getContentSize();
        // The digits of the raw number decide, not the text shown: 1500 has four digits and widens
        // the cell although it reads "1k".
        if (get_length(reward.num) > 3)
            size.width += kWideCellExtra;
        // The list lays out this box, not the cell, so the extra width becomes space around it. A
        // cell 100 wide gets a box of 130 and sits at x 65.
        auto* box = eng::createAutoreleased<zq::UIBase>();
        box->setContentSize(size);
        cell->setPosition(size.width / 2, size.height / 2);
        box->addChild(cell);
        list->pushBackCustomItem(box);
    }
}

// Sets both guards together. busy_ is what takeOne and takeAll test, and it changes even when the
// locked element is gone.
void MailboxView::lock(bool on) {
    busy_ = on;
    if (zq::UIBase* locked = locked_.get())
        locked->setTouchEnable(!on);
}

void MailboxView::takeOne(int index) {
    // The element's touch switch does not stop a second press that arrives before the rebuild; this does.
    if (busy_)
        return;
    lock(true);
    MailSystem::getInstance().pickupMail(index);
    eng::Weak<zq::UIBase> alive(root_.get());
    // Deferred because the rebuild empties the list holding the row whose button is still handling
    // this touch. The lock is released last, once the new rows carry fresh indexes.
    zq::Tools::pushFunctionToPlimoThread([this, alive] {
        if (!alive.get())
            return;
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(MailSystem::kRefreshMarks, false);
        rebuild();
        lock(false);
    });
}

void MailboxView::takeAll() {
    if (!find(names_.list) || busy_)
        return;
    lock(true);
    MailSystem::getInstance().pickupAllMail();
    eng::Weak<zq::UIBase> alive(root_.get());
    // Unlike in takeOne, the rebuild does not unlock here; that waits for the note to close.
    zq::Tools::pushFunctionToPlimoThread([this, alive] {
        if (!alive.get())
            return;
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(MailSystem::kRefreshMarks, false);
        rebuild();
    });
    if (zq::UIBase* note = zq::UIManager::getInstance().popUpFormByName(kThanks, false))
        note->onExitDelegate += [this, alive](zq::UIBase*) {
            if (alive.get())
                lock(false);
        };
    else
        lock(false);
}

// The old pool data has to go before initUI sets the pool up again with the new mail count.
void MailboxView::rebuild() {
    if (auto* list = dynamic_cast<zq::UIListView*>(find(names_.list))) {
        list->clearDataInPoolMode();
        list->removeAllItems();
    }
    initUI();
}

} // namespace zorm
