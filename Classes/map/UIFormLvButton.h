#pragma once
// One position on the map's path: a level's button, or a chapter's flower bed.
//
// A page builds its buttons once and gives them another slot whenever the page moves, so everything a button shows
// is set again by `initWithLevelId`: locked (above the unlocked level), open, or the newest level with its light;
// the level number in the look of its difficulty; the stars earned; the gold block of a level won at the first try;
// the road-gift chest with its countdown. It also plays its own part of the map's animations: new stars, gold block,
// lock opening, light and the flower bed's bloom. Each of those goes on to its caller when its animation or skeleton
// is missing, since the menu takes no touch until the whole chain has run.
//
// All the button's pictures are actions of one animation file and its numbers are a bitmap font on the same
// picture, so a screenful of buttons draws in very few batches.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace zorm {

class UIFormLvButton : public eng::Node {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kLayout = "map_list";
    // Road-gift kinds; 3 is none.
    static constexpr int kNoRoadGift = 3;

    // Elements of "map_list".
    struct Names {
        const char* button;
        const char* label;
        const char* lock;
    };
    static Names namesOf(int difficulty);
    static constexpr const char* kBox = "or30";
    static constexpr const char* kBase = "or20";
    static constexpr const char* kGoldButton = "bt3";
    static constexpr const char* kGoldLabel = "tb7";
    static constexpr const char* kBedHolder = "bt5";
    static constexpr const char* kLight = "or21";
    static constexpr const char* kChest = "or6";
    static constexpr const char* kChestTime = "or16";
    static constexpr const char* kChestTimeLabel = "tb3";
    // Star pictures of the one-, two- and three-star layouts, and the empty marks of star positions 0, 1, 2.
    static constexpr const char* kOneStar[] = {"or3"};
    static constexpr const char* kTwoStars[] = {"or4", "or9"};
    static constexpr const char* kThreeStars[] = {"or5", "or10", "or11"};
    static constexpr const char* kEmptyMarks[] = {"or17", "or18", "or19"};

    static UIFormLvButton* create(int slot, const std::string& layoutName = kLayout);

    // Full (re)initialisation for a slot number (not a level number).
    void initWithLevelId(int slot);

    void displayStarsUI();
    void displayStarsUIForRefresh();
    // Animates the queued new stars, then the callback; with none queued the callback runs at once.
    void runDisplayAction(Callback callback);

    void refreshGoldIcon();
    void showGoldBlock(bool show, Callback callback);
    void hideGoldBlock(bool show);
    void setGoldBlockPending(bool pending) { goldBlockPending_ = pending; }
    bool isGoldBlockPending() const { return goldBlockPending_; }

    void setOpenState(bool open);
    void showLight(bool on, bool animate);
    void unLockNewLevel(Callback callback);

    void flowerBedLv();
    void flowerBedAni(const std::string& animation);
    void playerFlowerBedAni();

    void showRoadGift(bool showTime);
    void displayRoadLevelGiftImage(int kind, bool showTime);
    void hideRoadLevelGift() { displayRoadLevelGiftImage(kNoRoadGift, true); }
    void updateCutdownTimeForRoadGift(float dt);

    void showFlag(Callback callback);
    void removeChapter();
    void showTimeLb(bool visible);

    int level() const { return level_; }
    int slot() const { return slot_; }
    bool isFlowerBed() const { return flowerBed_; }
    int difficulty() const { return difficulty_; }
    int roadGiftKind() const { return roadGiftKind_; }
    std::size_t queuedStars() const { return queued_.size(); }
    zq::UIBase* form() const { return form_; }
    // The element of the button's layout; null when the layout lacks it.
    zq::UIBase* part(const std::string& name) const;

    const std::string& getBtnName() const { return buttonName_; }
    const std::string& getLockName() const { return lockName_; }
    void showStar(const std::string& name, bool visible);
    void hideAll();

private:
    bool initWith(int slot, const std::string& layoutName);
    void showLevel(const std::string& label);
    void openStandby();
    void replaceBedSkeleton(const std::string& file, const std::string& animation, bool loop);

    struct QueuedStar {
        std::string picture;
        std::string mark;
        int position = 0;
    };

    zq::UIBase* form_ = nullptr;
    std::string layout_;
    int slot_ = 0;
    int level_ = 0;
    std::vector<QueuedStar> queued_;
    bool goldBlockPending_ = false;
    int roadGiftKind_ = kNoRoadGift;
    int difficulty_ = 0;
    bool flowerBed_ = false;
    std::string buttonName_, lockName_;
};

} // namespace zorm
