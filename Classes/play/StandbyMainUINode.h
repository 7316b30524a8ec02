#pragma once
// The body of the pre-level dialog: the level's title, its stars and goals, the three pre-level booster selectors,
// the rewarded video that grants a random special piece, and the start buttons. The panel comes from one of three
// layouts by the level's hardness ("standby_b", "standby_b2", "standby_b3"), whose video elements differ in name.
//
// Starting pays the level's price, in this order: an event level costs one event energy point; the daily challenge
// one attempt while attempts are left; nothing while unlimited energy runs; otherwise one energy point. Without the
// energy it asks for, the energy shop opens and nothing at all is spent, so the dialog stays as it was. The
// energy-spent mark tells the win whether a point was paid at the start and must come back.

#include "Classes/board/CandyKind.h"
#include "Classes/data/ItemType.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace zq {
class UIBase;
}

// What the dialog asks of services that stand beside it. Empty slots answer as noted.
struct StandbyServices {
    // The daily challenge's attempts left. Empty: 0.
    std::function<int()> dailyAttempts;
    // Uses one daily attempt. Empty: nothing.
    std::function<void()> useDailyAttempt;
    // The daily challenge's group ("DailyEventGroupID"). Empty: 0.
    std::function<int()> dailyGroupId;
    // The difficulty of an event level by its table id (0 normal, 1 hard, 2 and 3 super hard). Empty: 0.
    std::function<int(int)> eventDifficulty;
    // The event's level to play, and its reset-level mark. Empty: nothing.
    std::function<void(int)> setEventLevel;
    std::function<void()> eventStarted;
    // A booster selector of a type, and the queueing of what the selectors chose. Empty: no selectors.
    std::function<eng::Node*(GamePropsType)> createSelector;
    std::function<void(const std::vector<eng::Node*>&)> queueSelected;
    // The three pieces the video offer previews, and the one it grants. Empty: none, a line piece.
    std::function<std::vector<CandyAndTargetID>()> previewPieces;
    std::function<CandyAndTargetID()> randomPiece;
    // Empties the level's start-piece queue of video pieces, and queues one. Empty: nothing; the catalogue's queue.
    std::function<void()> clearVideoPieces;
    std::function<void(CandyAndTargetID)> queueVideoPiece;
    // The picture of a piece kind. Empty: none.
    std::function<eng::Node*(CandyAndTargetID)> pieceSprite;
    // A daily mission's reward waits to be taken. Empty: false.
    std::function<bool()> missionRewardWaiting;
};

class StandbyMainUINode : public eng::Node {
public:
    enum class Kind : int { Normal = 0, Hard = 1, SuperHard = 2 };
    // How a start turned out.
    enum class Start { Started, NoEnergy, NoEventEnergy };
    // Where the level-start source says a start came from.
    enum class StartSource : int { None = 0, StartButton = 1, PreLevelVideo = 2 };

    static constexpr const char* kPanel = "or46";
    static constexpr const char* kTitle = "tb1";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kStartButton = "bt2";
    static constexpr const char* kGoalHolder = "or29";
    static constexpr const char* kBoosterHintButton = "bt4";
    static constexpr const char* kBoosterHint = "or50";
    static constexpr const char* kVipOn = "or31";
    static constexpr const char* kVipOff = "or32";
    static constexpr const char* kStars[] = {"or11", "or12", "or13"};
    static constexpr const char* kBoosterSlots[] = {"or39", "or40", "or41"};
    static constexpr GamePropsType kBoosterTypes[] = {GamePropsType_Pre1, GamePropsType_Pre2, GamePropsType_Pre3};
    // The booster-tutorial marks of the normal layout, and the hint label of the other two.
    static constexpr const char* kTeachMark = "or57";
    static constexpr const char* kTeachLabel = "tb25";
    static constexpr const char* kHardLabel = "tb23";
    static constexpr const char* kEnergyShop = "tower_tl";
    static constexpr const char* kEventEnergyShop = "event_tl";
    static constexpr const char* kVideoPlacement = "freevideo";
    static constexpr int kVideoAdId = 7;
    static constexpr const char* kVideoRewardRefresh = "RewardAD_WatchAD_StandBy";

    // The layout and the video elements of a kind.
    struct Layout {
        const char* form;
        const char* startBesideVideo;
        const char* videoButton;
        const char* preview;
        const char* waiting;
        const char* granted;
    };
    static const Layout& layoutOf(Kind kind);

    static StandbyMainUINode* create(int levelId, int levelKind, int modeArg);
    static StandbyServices& services();
    // Touch of the panel's buttons as a whole, off while a start is under way.
    void setPanelTouch(bool on);

    bool initWith(int levelId, int levelKind, int modeArg);
    void onExit() override;

    // Pays the level's price and starts it on the next tick; see the class note.
    Start enterGame();
    Start eventEnterGame();
    void addEnterItem();
    void refreshBtnUI(CandyAndTargetID piece);
    void standbyTimes();

    zq::UIBase* panel() const { return panel_; }
    int levelId() const { return levelId_; }
    Kind levelKind() const { return levelKind_; }
    bool videoCycleReached() const { return videoCycleReached_; }
    bool videoOffered() const { return videoOffered_; }

private:
    zq::UIBase* find(const std::string& name) const;
    void show(const std::string& name, bool visible) const;
    void initUI();
    void initEnterItemGroup();
    void showStars();
    void showVIPUI();
    void showTarget();
    void initVideoOffer();
    void showNextPreview();
    void onVideoPressed();
    void onVideoReward();
    void commonStart(bool energySpent);
    void startOnNextTick();

    zq::UIBase* panel_ = nullptr;
    int levelId_ = 1;
    Kind levelKind_ = Kind::Normal;
    int modeArg_ = 0;
    std::vector<eng::Node*> enterItemNodes_;
    int previewIndex_ = 0;
    bool videoCycleReached_ = false;
    bool videoOffered_ = false;
};
