#pragma once
// The mailbox as the player sees it, shared by its two homes: the pop-up "mail_box" and the side bar's mailbox page.
// One row per mail (its icon, text and rewards, a take button), a take-all button, and a line for an empty
// mailbox. The two homes differ only in where these elements live, which `Elements` names.
//
// A take grants the mail (the reward pop-up shows it) and rebuilds the list on the next tick; take-all grants every
// mail without the pop-up and shows the thanks note "tips_7". The view is locked while a take runs, and after
// take-all until the note has closed, so a second tap takes nothing twice.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <string>

namespace eng {
class Node;
}

namespace zq {
class UIBase;
class UIListView;
} // namespace zq

namespace zorm {

class MailboxView {
public:
    struct Elements {
        std::string list;     // the list view of the rows
        std::string takeAll;  // the take-all button
        std::string empty;    // shown with no mail
        std::string notEmpty; // shown with mails
    };

    static constexpr const char* kRowLayout = "mail_list";
    static constexpr const char* kRow = "or2";
    static constexpr const char* kRowTake = "bt1";
    static constexpr const char* kRowIconHolder = "or3";
    static constexpr const char* kRowIcon = "icon";
    static constexpr const char* kRowText = "tb1";
    static constexpr const char* kRowRewards = "tb3";
    static constexpr const char* kRowRewardList = "listview";
    static constexpr const char* kCellLayout = "micon_list";
    static constexpr const char* kCell = "or1";
    static constexpr const char* kCellIcon = "or2";
    static constexpr const char* kCellCount = "tb1";
    static constexpr const char* kThanks = "tips_7";
    static constexpr int kFewRows = 5;
    static constexpr int kMinimumSlots = 4;
    static constexpr int kPoolFew = 4, kPoolMany = 6;
    static constexpr float kWideCellExtra = 30.0f;

    // root: where the elements are found; locked: what a take locks.
    MailboxView(zq::UIBase* root, zq::UIBase* locked, Elements names);

    void initUI();
    void showUI();
    void initListviewItemUI(zq::UIBase* row, int index);
    // Decimal digits of a positive number; 0 for 0.
    static int get_length(int number);
    // What a reward cell reads under its icon.
    static std::string countText(int kind, int count);

    int builtMails() const { return mails_; }

private:
    zq::UIBase* find(const std::string& name) const;
    eng::Node* createRow();
    void fillRewards(zq::UIBase* row, int index);
    void takeOne(int index);
    void takeAll();
    void rebuild();
    void lock(bool on);

    eng::Weak<zq::UIBase> root_;
    eng::Weak<zq::UIBase> locked_;
    Elements names_;
    eng::Size rowSize_;
    int mails_ = 0;
    bool busy_ = false;
};

} // namespace zorm
