#pragma once
// "sidebar", the side bar that the map's locator button opens: four pages switched by check boxes (the mailbox, the
// chapter list with its map jumps, the gift-code page and the daily tasks). A page is built under the anchor "or40"
// the first time it is shown and afterwards only shown and hidden; the mailbox is the one page that is dropped and
// rebuilt, after a gift code has sent mail. The form marks waiting mail and collectable task rewards, and takes no
// touch during its first half second, while it slides in.
//
// The chapter list is the map's own page (`MapJumpNode`); the other three belong to their features, which install
// their page makers and marks in `pages()` at start-up. An empty maker leaves its page empty.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <array>
#include <functional>
#include <string>

namespace zorm {

class UIFormSideBar : public zq::CreateSimpleT<UIFormSideBar, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    enum BoardType : int { Mailbox = 0, ChapterList = 1, GiftCode = 2, DailyTasks = 3 };
    static constexpr int kBoardCount = 4;

    static constexpr const char* kForm = "sidebar";
    static constexpr const char* kMailBox = "bt1";
    static constexpr const char* kChapterBox = "bt2";
    static constexpr const char* kTaskBox = "bt9";
    static constexpr const char* kCloseButton = "bt6";
    static constexpr const char* kRankButton = "bt10";
    static constexpr const char* kPageAnchor = "or40";
    static constexpr const char* kMailMark = "or41";
    static constexpr const char* kTaskMark = "or65";
    // The map's hand hints over the leaderboard and the daily tasks.
    static constexpr const char* kMapForm = "map";
    static constexpr const char* kRankHand = "or116";
    static constexpr const char* kTaskHand = "or111";
    static constexpr const char* kRankHandKey = "RankShowHand";

    static constexpr const char* kDelayTimer = "delay";
    static constexpr float kTouchDelay = 0.5f;
    // The level from which the daily tasks' mark may show.
    static constexpr int kTaskMarkLevel = 20;

    // The features' side of the bar. Empty makers build no page; empty marks stay hidden.
    struct Pages {
        std::function<eng::Node*()> mailbox;
        std::function<eng::Node*()> giftCode;
        std::function<eng::Node*()> dailyTasks;
        std::function<bool()> mailWaiting;
        std::function<bool()> taskRewardWaiting;
        // Hides the daily tasks' hand on the map for good (the missions remember it).
        std::function<void()> taskHandSeen;
    };
    static Pages& pages();

    bool init() override;
    void initUI(BoardType first);

    void createBoard(BoardType board, bool shown);
    void changeBoardState(BoardType board, bool shown);
    void resetAllBoard(BoardType board);
    void registerCheckBox(const std::string& name, BoardType board, bool checked, std::function<void()> extra);
    // Drops the mailbox page on the next tick, so that it is built again from the mailbox when next shown.
    void refreshMailbox();

    eng::Node* board(BoardType board) const { return boards_[board].get(); }

private:
    // Hides a hand hint of the map form; false when it was not showing.
    bool hideMapHand(const char* hand);
    void showMarks();

    std::array<eng::Weak<eng::Node>, kBoardCount> boards_;
};

} // namespace zorm
