#pragma once
// The live side icons, one class per kind that shows more than its picture: the extra gift's days, the dice event's
// time, the video shop's period and red dot, the discount pack's and the discount offer's windows, the league's round
// and the rich road's progress. Each clock ticks on the refresh broadcast "RefreshTimerLabel"; an icon whose window
// is over asks the menu to rebuild the icons.

#include "Classes/map/MapBtnNode.h"

namespace zorm {

class ExtraGiftBtnNode : public MapBtnNode {
public:
    void runExtraFunc() override;
    // The days left of the first offer that can be bought, 0 when none, and its label text.
    static int daysLeft();
    static std::string daysText(int days);
};

class HalloweenBtnNode : public MapBtnNode {
public:
    void runExtraFunc() override;
    void runBtnClickedCallback() override;

private:
    void showTime();
};

class VideoShopBtnNode : public MapBtnNode {
public:
    void runExtraFunc() override;
    void runBtnClickedCallback() override;
    // A video-shop item can be watched now: under its daily limit, out of its cool-down, with an ad to show.
    static bool isVideoShopRed();
    // Starts a new period when the current one is over.
    static void videoShopRefresh();
    // Seconds left of the current period.
    static int secondsLeft();

private:
    void showTime();
    void showRed();
};

class DiscountBtnNode : public MapBtnNode {
public:
    void runExtraFunc() override;
    void runBtnClickedCallback() override;

private:
    void showTime();
};

class DiscountOfferBtnNode : public MapBtnNode {
public:
    void runExtraFunc() override;

private:
    void showTime();
};

class RoundRobinBtnNode : public MapBtnNode {
public:
    void runExtraFunc() override;
    void runBtnClickedCallback() override;
    void updateRankUI();

private:
    void showTime();
    int shownGroup_ = -1;
};

class RichRoadBtnNode : public MapBtnNode {
public:
    void runExtraFunc() override;
};

} // namespace zorm
