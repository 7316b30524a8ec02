#pragma once
// "play_opt", the player's profile and settings: the avatar (icon and frame, or the signed-in photo) whose button
// opens the avatar picker, the nickname renamed in place, the reached level, stars, coins and gems, the flag and a
// short user id; the switches for music, sound, hints and reminders (a ticked switch is off); sign in and sign out;
// the privacy policy and terms; the version; and the bag, 20 slots of the boosters and special items the player holds.
//
// The form shows the account's local record, rebuilt from the live player data. A rename stores any non-empty text
// that differs from the name held, as the player typed it; only its display is shortened.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include "Classes/data/ItemType.h"

#include <vector>

namespace zorm {

class UIFormPlayerInfo : public zq::CreateSimpleT<UIFormPlayerInfo, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "play_opt";
    static constexpr const char* kSlotForm = "bag_list";
    static constexpr const char* kSlot = "or1";
    static constexpr const char* kBag = "tb12";
    static constexpr const char* kAvatarButton = "bt1";
    static constexpr const char* kIcon = "or22";
    static constexpr const char* kFrame = "or23";
    static constexpr const char* kPhoto = "or27";
    static constexpr const char* kName = "tb2";
    static constexpr const char* kNameBox = "tb13";
    static constexpr const char* kRenameButton = "bt2";
    static constexpr const char* kRenameMark = "bt4";
    static constexpr const char* kMusicBox = "bt8";
    static constexpr const char* kSoundBox = "bt9";
    static constexpr const char* kHintBox = "bt15";
    static constexpr const char* kReminderBox = "bt11";
    static constexpr const char* kLoginButton = "bt5";
    static constexpr const char* kLogoutButton = "bt6";
    static constexpr const char* kPrivacyButton = "bt13";
    static constexpr const char* kTermsButton = "bt14";
    static constexpr const char* kPortraitsForm = "portraits";
    static constexpr const char* kLogoutForm = "fb_confirm";
    static constexpr ItemType kEmptySlot = static_cast<ItemType>(53);
    static constexpr int kSlotCount = 20;
    static constexpr int kSlotsPerRow = 4;
    static constexpr int kNameWidth = 10;
    static constexpr int kShortIdLength = 8;

    struct Slot {
        zq::UIBase* node = nullptr;
        ItemType item = kEmptySlot;
        int start = -1;
    };

    bool init() override;
    void onExit() override;
    void initinfo();
    void registerRenameBtn();
    void registerLoginBtn();
    void createListview();
    void refreshListView();
    void initItem(int slot, ItemType item, int count, int start, float scale);
    const std::vector<Slot>& slots() const { return slots_; }
    bool isEditing() const { return editing_; }

    // 12345 shows as 12K; below 10000 the number.
    static std::string gemsText(int count);
    // The last 8 characters of a longer id.
    static std::string shortId(const std::string& id);

private:
    void bindSwitches();
    void showAvatar();
    void renamed();
    bool socialLoggedIn() const;

    std::vector<Slot> slots_;
    bool editing_ = false;
};

} // namespace zorm
