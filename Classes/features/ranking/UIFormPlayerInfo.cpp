/*
 * Shows the player's profile with progress, currencies, avatar, settings switches, rename and
 * login controls, and a bag of fixed slots. init builds all of it once; later changes arrive
 * through refresh functions registered with UIManager by name, which this form also calls itself.
 * socialLoggedIn is the shared test that picks the photo or the icon, the social or the local
 * name, and the login or the logout button. The bag works in two steps: createListview makes the
 * slots, and refreshListView fills them from GameData as often as needed. Settings and names are
 * written straight to the managers that own them.
 */
#include "Classes/features/ranking/UIFormPlayerInfo.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CXPage.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/RewardCell.h"
#include "Classes/data/GameData.h"
#include "Classes/features/ranking/RankBoards.h"
#include "Classes/features/ranking/RankingItem.h"
#include "Classes/features/recall/RecallSystem.h"
#include "Classes/net/DataServerManager.h"
#include "Classes/net/Network.h"
#include "Classes/play/UIFormPrivacy.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UICheckBox.h"
#include "Classes/zormCore/component/ui/widget/UIEditBox.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"

#include "engine/io/FileUtils.h"
#include "engine/io/Store.h"
#include "engine/render/Sprite.h"

#include <fmt/format.h>

namespace zorm {

namespace {

// Keys of the refresh functions in UIManager. The caller and the registration must use the same
// text, so a key changes in all places together.
constexpr const char* kRefreshInfo = "RefreshPlayerInfo";
constexpr const char* kRefreshNickname = "refreshnickname";
constexpr const char* kEditDone = "EditBoxChangedCallback";
constexpr const char* kHeadIcon = "HeadIconCallback";
constexpr const char* kHeadFrame = "HeadIconFrameCallback";
constexpr const char* kLogout = "LogoutCallback";
constexpr const char* kLoginBefore = "LoginBeforeCallback";
constexpr const char* kLoginFail = "LoginFailCallback";
constexpr const char* kLoginSuccess = "LoginSuccessSpecialCallback";
constexpr const char* kRowPanel = "or19";
constexpr const char* kBagHeader = "or40";
constexpr const char* kBagFooter = "or41";
constexpr int kPhotoTag = 1000;
constexpr float kPhotoWidth = 125.f * 0.85f;
constexpr int kGemsThousands = 10000;
constexpr float kBoosterScale = 0.9f, kSpecialScale = 0.64f;
constexpr ItemType kBoosters[] = {ItemType_Prop1, static_cast<ItemType>(2), static_cast<ItemType>(3), ItemType_Prop5,
                                  ItemType_Prop6};
// Each value is one below the ItemType that refreshListView shows for it: kind 0 becomes item 1,
// kind 5 becomes item 6.
constexpr GamePropsType kTimedKinds[] = {static_cast<GamePropsType>(0), static_cast<GamePropsType>(1),
                                         static_cast<GamePropsType>(2), static_cast<GamePropsType>(4),
                                         static_cast<GamePropsType>(5)};
constexpr ItemType kSpecials[] = {ItemType_PreProp1, ItemType_PreProp2, ItemType_PreProp3};

} // namespace

// Thousands are cut, not rounded, and appear from 10000 on: 9999 stays "9999", while 10999 becomes
// "10K".
std::string UIFormPlayerInfo::gemsText(int count) {
    return count < kGemsThousands ? std::to_string(count) : std::to_string(count / 1000) + "K";
}

// Keeps the tail of a long id; an id that already fits is returned whole.
std::string UIFormPlayerInfo::shortId(const std::string& id) {
    return id.size() > static_cast<std::size_t>(kShortIdLength) ? id.substr(id.size() - kShortIdLength) : id;
}

// Both parts are needed: a login without a social id gives neither a photo path nor an account to
// show, so it counts as logged out here.
bool UIFormPlayerInfo::socialLoggedIn() const {
    return RankBoards::getInstance().isLogin() && !DataServerManager::getInstance().getOwnSocialInfo().id.empty();
}

bool UIFormPlayerInfo::init() {
    if (!UICustomBase::init())
        return false;
    auto& ui = zq::UIManager::getInstance();
    initinfo();
    ui.registerUIRefreshFunctionWithName(kRefreshInfo, this, [this] { initinfo(); });
    registerRenameBtn();
    // The slots must exist before the first fill, as initItem ignores a slot number that has no
    // slot yet.
    createListview();
    refreshListView();
    registerLoginBtn();
    ui.registerUIRefreshFunctionWithName(kHeadIcon, this, [this] { showAvatar(); });
    ui.registerUIRefreshFunctionWithName(kHeadFrame, this, [this] {
        RankingItem::setAvatarAction(element(kFrame),
                                     DataServerManager::getInstance().getIconAndIconFrameInfo().currentFrame);
    });
    showAvatar();
    // The first frame is drawn through the registered function, so the frame is set in one place
    // for the opening and for later changes.
    ui.callUIRefreshFunctionsWithName(kHeadFrame, false);
    setText("tb18", "Ver: " + GameData::getInstance().getGameVersion());
    bindSwitches();
    // The same pages as the privacy notice's.
    onTap(kPrivacyButton,
          [] { UIFormPrivacy::opener()(fmt::format("{}{}", UIFormPrivacy::kSite, UIFormPrivacy::kPolicyPath)); });
    onTap(kTermsButton,
          [] { UIFormPrivacy::opener()(fmt::format("{}{}", UIFormPrivacy::kSite, UIFormPrivacy::kTermsPath)); });
    // The test runs at the tap, not at the opening, so a login made while the form is open closes
    // the way to the portraits at once.
    onTap(kAvatarButton, [this] {
        if (!socialLoggedIn())
            zq::UIManager::getInstance().popUpFormByName(kPortraitsForm, true);
    });
    return true;
}

void UIFormPlayerInfo::onExit() {
    // The slots hold plain pointers to nodes of the list. With the vector empty, a late refresh
    // ends at the range check in initItem and touches no node.
    slots_.clear();
    UICustomBase::onExit();
}

// The icon shows when logged out and the photo element when logged in. The icon's action is set in
// both cases, so it is current when it becomes visible again.
void UIFormPlayerInfo::showAvatar() {
    const bool social = socialLoggedIn();
    if (zq::UIBase* icon = element(kIcon)) {
        RankingItem::setAvatarAction(icon, DataServerManager::getInstance().getIconAndIconFrameInfo().currentIcon);
        icon->setVisible(!social);
    }
    zq::UIBase* photo = element(kPhoto);
    if (!photo)
        return;
    photo->setVisible(social);
    if (!social)
        return;
    // The old page goes before the file check, so a former account's photo cannot remain when the
    // new file is absent. No download starts here; a later call looks for the file again.
    photo->removeChildByTag(kPhotoTag);
    const std::string path = RankBoards::getFBImagePath(DataServerManager::getInstance().getOwnSocialInfo().id);
    if (path.empty() || !eng::files::isFileExist(path))
        return;
    if (auto* sprite = eng::Sprite::create(path)) {
        // Scaled by width to the page's side of 125 * 0.85 = 106.25, so a picture 200 wide gets
        // about 0.53. The lower bound of 1 avoids a division by zero.
        sprite->setScale(kPhotoWidth / std::max(1.f, sprite->getContentSize().width));
        if (auto* page = CXPage::create({kPhotoWidth, kPhotoWidth}, sprite)) {
            // The tag sits on the page and not on the sprite, because the page is the direct child
            // that the next refresh removes.
            page->setTag(kPhotoTag);
            page->setPosition({photo->getContentSize().width / 2, photo->getContentSize().height / 2});
            photo->addChild(page, 1);
        }
    }
}

// Can run again at any time: it runs at the opening, on the info refresh and after a login. The id
// shown is the tail of the network user id, not the social one.
void UIFormPlayerInfo::initinfo() {
    auto& levels = LevelManager::getInstance();
    auto& data = GameData::getInstance();
    setText("tb5", levels.getUnlockLevelId());
    setText("tb7", levels.countTotalStarNum());
    setText("tb9", data.getGold());
    setText("tb11", gemsText(data.getHaving(ItemType_SecondaryGold)));
    RankingItem::putFlag(element("or7"), DataServerManager::getInstance().getCountryCode());
    setText("tb3", "ID " + shortId(Network::getInstance().getAppConfig().userId));
}

// A ticked box means switched off, so each state is inverted on the way in and on the way out.
// Call this once per form: the handlers are added with +=, and a second call would run them twice.
void UIFormPlayerInfo::bindSwitches() {
    auto& sound = zq::SoundManager::getInstance();
    if (auto* box = element<zq::UICheckBox>(kMusicBox)) {
        // The tick is set without notifying and before the handler is added, so opening the form
        // neither changes nor saves a setting.
        box->setCheckedWithoutChangeCallFunc(!sound.isMusicCanPlay());
        box->checkedChangedDelegate += [](zq::UICheckBox*, bool ticked) {
            auto& s = zq::SoundManager::getInstance();
            // The music playing now and the stored permission are separate, so both are changed.
            // Sound effects below need the permission alone.
            if (ticked)
                s.setMusicPause();
            else
                s.setMusicResume();
            s.setMusicCanPlay(!ticked);
            GameData::getInstance().saveMusic();
        };
    }
    if (auto* box = element<zq::UICheckBox>(kSoundBox)) {
        box->setCheckedWithoutChangeCallFunc(!sound.isSoundCanPlay());
        box->checkedChangedDelegate += [](zq::UICheckBox*, bool ticked) {
            zq::SoundManager::getInstance().setSoundCanPlay(!ticked);
            GameData::getInstance().saveMusic();
        };
    }
    if (auto* box = element<zq::UICheckBox>(kHintBox)) {
        box->setCheckedWithoutChangeCallFunc(!LevelManager::getInstance().getBoolVar(LevelManager::VarBool::ShowHint));
        box->checkedChangedDelegate += [](zq::UICheckBox*, bool ticked) {
            auto& l = LevelManager::getInstance();
            l.setBoolVar(LevelManager::VarBool::ShowHint, !ticked);
            // setBoolVar is followed by an explicit save here, while the reminder switch below
            // just hands its state to RecallSystem.
            l.saveBoolVar();
        };
    }
    if (auto* box = element<zq::UICheckBox>(kReminderBox)) {
        box->setCheckedWithoutChangeCallFunc(!RecallSystem::getInstance().getRecallButtonState());
        box->checkedChangedDelegate +=
            [](zq::UICheckBox*, bool ticked) { RecallSystem::getInstance().setRecallButtonState(!ticked); };
    }
}

void UIFormPlayerInfo::registerRenameBtn() {
    auto& ui = zq::UIManager::getInstance();
    // The label follows the account: the social name when logged in, else the local nickname. The
    // rename mark shows in the second case alone, since a social name is not edited here.
    ui.registerUIRefreshFunctionWithName(kRefreshNickname, this, [this] {
        const auto& account = DataServerManager::getInstance();
        const std::string& name =
            socialLoggedIn() ? account.getOwnSocialInfo().name : account.getLocalRecord().nickname;
        setText(kName, DataServerManager::formatNickname(name, kNameWidth));
        show(kRenameMark, !socialLoggedIn());
    });
    ui.callUIRefreshFunctionsWithName(kRefreshNickname, false);
    // Pressing return in the box and tapping the button a second time both end in renamed through
    // this key.
    ui.registerUIRefreshFunctionWithName(kEditDone, this, [this] { renamed(); });
    if (auto* box = element<zq::UIEditBox>(kNameBox)) {
        box->setVisible(false);
        box->setEnableUserTouch(false);
        box->onReturn = [](zq::UIEditBox*) {
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kEditDone, false);
        };
    }
    if (zq::UIBase* button = element(kRenameButton)) {
        const bool can = !socialLoggedIn();
        button->setVisible(can);
        button->setEnableUserTouch(can);
    }
    // The button works as a toggle on editing_: the first tap opens the box, the next one finishes
    // the edit.
    onTap(kRenameButton, [this] {
        if (editing_) {
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kEditDone, false);
            return;
        }
        editing_ = true;
        if (auto* box = element<zq::UIEditBox>(kNameBox)) {
            // An empty box with its hint: what the player types is the whole new name.
            box->setText("");
            box->setVisible(true);
            box->setEnableUserTouch(true);
        }
        // The label makes room for the box; renamed shows it again on each path, also when nothing
        // was typed.
        hide(kName);
    });
}

// Closes the edit and stores the new name if there is one. The box is hidden and the label
// restored before the text is judged, so an empty or unchanged name simply brings the old label
// back.
void UIFormPlayerInfo::renamed() {
    auto* box = element<zq::UIEditBox>(kNameBox);
    const std::string text = box ? box->getText() : std::string();
    auto& account = DataServerManager::getInstance();
    editing_ = false;
    if (box) {
        box->setVisible(false);
        box->setEnableUserTouch(false);
    }
    show(kName);
    if (text.empty() || text == account.getLocalRecord().nickname)
        return;
    // The local record and the label change first, and the server is told afterwards. The reply is
    // ignored, so a failed post does not take the new name back on this device.
    account.setLocalNickname(text);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kRefreshNickname, false);
    // The name is posted under the social id when there is one, otherwise under the network user
    // id.
    const std::string id = account.getOwnSocialInfo().id.empty() ? Network::getInstance().getAppConfig().userId
                                                                 : account.getOwnSocialInfo().id;
    account.postNickname(id, text, [](bool, const std::string&) {});
}

// Sets up the login cycle: the before key locks the form, and either the fail or the success key
// has to follow to unlock it.
void UIFormPlayerInfo::registerLoginBtn() {
    auto& ui = zq::UIManager::getInstance();
    auto buttons = [this] {
        const bool in = socialLoggedIn();
        // The two flags are opposites, so one button of the pair is visible and touchable at a
        // time.
        for (auto [name, on] : {std::pair{kLoginButton, !in}, std::pair{kLogoutButton, in}}) {
            if (zq::UIBase* b = element(name)) {
                b->setVisible(on);
                b->setEnableUserTouch(on);
            }
        }
    };
    buttons();
    // The buttons are set outright instead of asking socialLoggedIn, so the result does not depend
    // on whether the account data is already cleared when this runs.
    ui.registerUIRefreshFunctionWithName(kLogout, this, [this] {
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kRefreshNickname, false);
        show(kLoginButton);
        hide(kLogoutButton);
        if (zq::UIBase* b = element(kLoginButton))
            b->setEnableUserTouch(true);
        if (zq::UIBase* b = element(kLogoutButton))
            b->setEnableUserTouch(false);
    });
    ui.registerUIRefreshFunctionWithName(kLoginBefore, this, [this] {
        setEnableUserTouch(false);
        CommonTools::getInstance().setBusy(true);
    });
    ui.registerUIRefreshFunctionWithName(kLoginFail, this, [this] {
        setEnableUserTouch(true);
        CommonTools::getInstance().setBusy(false);
    });
    // Everything that depends on the account is refreshed before the touch lock and the busy state
    // are lifted, so the player cannot act on old contents.
    ui.registerUIRefreshFunctionWithName(kLoginSuccess, this, [this, buttons] {
        buttons();
        initinfo();
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kRefreshNickname, false);
        refreshListView();
        setEnableUserTouch(true);
        CommonTools::getInstance().setBusy(false);
    });
    onTap(kLoginButton, [this] {
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kLoginBefore, false);
        // The host's login is called a tick later, when the form is already locked and busy.
        nextTick(this, [] { bridge::host().login(); });
    });
    // This only opens the logout form; the buttons here change when the logout key is called.
    onTap(kLogoutButton, [] { zq::UIManager::getInstance().popUpFormByName(kLogoutForm, true); });
}

// Builds header, slot rows and footer in list order. If a row or slot cannot be made, the bag ends
// there with fewer slots, which initItem tolerates.
void UIFormPlayerInfo::createListview() {
    auto* list = element<zq::UIListView>(kBag);
    if (!list)
        return;
    auto& ui = zq::UIManager::getInstance();
    if (zq::UIBase* header = ui.createUIControlByName(kForm, kBagHeader, true)) {
        header->setVisible(true);
        list->pushBackCustomItem(header);
    }
    zq::UIBase* row = nullptr;
    for (int i = 0; i < kSlotCount; ++i) {
        // A new row begins at each multiple of kSlotsPerRow, and the slots up to the next multiple
        // are added to it.
        if (i % kSlotsPerRow == 0) {
            row = ui.createUIControlByName(kForm, kRowPanel, true);
            if (!row)
                return;
            row->setVisible(true);
            list->pushBackCustomItem(row);
        }
        zq::UIBase* slot = ui.createUIControlByName(kSlotForm, kSlot, true);
        if (!slot)
            return;
        slot->setVisible(true);
        const float cell = row->getContentSize().width / kSlotsPerRow;
        // An element's children stand around its centre.
        slot->setPosition({cell * (static_cast<float>(i % kSlotsPerRow) + 0.5f) - row->getContentSize().width / 2, 0});
        row->addChild(slot);
        slots_.push_back({slot, kEmptySlot, -1});
    }
    if (zq::UIBase* footer = ui.createUIControlByName(kForm, kBagFooter, true)) {
        footer->setVisible(true);
        list->pushBackCustomItem(footer);
    }
}

// Packs what the player has from slot 0 without gaps: boosters, then timed copies, then specials.
// With two boosters, one timed kind and one special, slots 0 to 3 are filled and the rest are
// emptied.
void UIFormPlayerInfo::refreshListView() {
    auto& data = GameData::getInstance();
    int i = 0;
    for (ItemType kind : kBoosters) {
        if (const int n = data.getHaving(kind, false); n > 0)
            initItem(i++, kind, n, -1, kBoosterScale);
    }
    // Has to come before the timed lists are read, so that they are up to date.
    data.refreshTimeLimitProp();
    for (GamePropsType kind : kTimedKinds) {
        const auto& copies = data.getTimeLimitPropByType(kind);
        // One slot stands for all copies of a kind: the count is the number of copies, and the
        // first copy's value is passed as the start.
        if (!copies.empty())
            initItem(i++, static_cast<ItemType>(kind + 1), static_cast<int>(copies.size()), copies.front(),
                     kBoosterScale);
    }
    for (ItemType kind : kSpecials) {
        if (const int n = data.getHaving(kind, false); n > 0)
            initItem(i++, kind, n, -1, kSpecialScale);
    }
    // Clears the remaining slots too, since an earlier fill may have used more of them.
    while (i < kSlotCount)
        initItem(i++, kEmptySlot, 0, -1, 1.f);
}

// A start of -1 marks an ordinary item; any other value makes the icon that of a time-limited one.
// A slot number outside the built slots is ignored, so callers need not check how many exist.
void UIFormPlayerInfo::initItem(int slot, ItemType item, int count, int start, float scale) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[slot].node)
        return;
    Slot& s = slots_[slot];
    s.item = item;
    s.start = start;
    // An empty slot hides its icon and count, while the slot node itself stays visible as a blank
    // cell.
    const bool empty = item == kEmptySlot;
    if (auto* icon = dynamic_cast<zq::UIAniBox*>(s.node->getChildByName("tb1"))) {
        icon->setVisible(!empty);
        if (!empty) {
            const zq::AnimationID key = RewardCell::iconOf(RewardInfo(item, count, start != -1));
            // A negative animation means there is no icon to set, and the box keeps the one it
            // has.
            if (key.animation >= 0)
                icon->setAnimationID(key);
            icon->setScale(scale);
        }
    }
    if (auto* label = dynamic_cast<zq::UILabelBase*>(s.node->getChildByName("tb2"))) {
        label->setVisible(!empty);
        if (!empty)
            label->setString("x " + std::to_string(count));
    }
}

} // namespace zorm
