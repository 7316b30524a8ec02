#pragma once
// The body of the level-failed form: the level's title, the heart that breaks (or the event's energy), the three
// pre-level booster selectors, and the retry button, which under remote control stands beside a rewarded video
// that grants a random special piece for the next try. The panel comes from "retry_1", "retry_2" or "retry_3" by
// the level's hardness; the retry buttons are controls of "retry_1" placed in the panel's "or62".
//
// A retry costs what a start from the pre-level dialog costs: one life (nothing while unlimited energy runs) or
// one event energy point; without it the energy shop opens and nothing is spent. Closing goes back to the map or
// the event scene.

#include "Classes/board/CandyKind.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace zq {
class UIBase;
}

class LoseMainUINode : public eng::Node {
public:
    enum class Start { Started, NoEnergy, NoEventEnergy };
    static constexpr const char* kLayouts[] = {"retry_1", "retry_2", "retry_3"};
    static constexpr const char* kControls = "retry_1";
    static constexpr const char* kPanel = "or46";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kRetrySlot = "or62";
    static constexpr const char* kPlainRetry = "or61";
    static constexpr const char* kPlainRetryButton = "bt7";
    static constexpr const char* kGrantedSlot = "or64";
    static constexpr const char* kVideoRetry = "or63";
    static constexpr const char* kVideoRetryButton = "bt2";
    static constexpr const char* kVideoButton = "bt6";
    static constexpr const char* kVideoWaiting = "or58";
    static constexpr const char* kVideoPreview = "or59";
    static constexpr const char* kHeart = "or9";
    static constexpr const char* kEventEnergy = "or72";
    static constexpr const char* kEventHint = "or70";
    static constexpr const char* kVideoRefresh = "RewardAD_Retry";
    static constexpr const char* kVideoPlacement = "freevideo";
    static constexpr int kVideoAdId = 13;
    static constexpr int kControlTag = 102345;
    // Where the level-start source says a start came from.
    static constexpr int kFromRetry = 3, kFromRetryVideo = 4;

    static LoseMainUINode* create();
    bool init() override;
    ~LoseMainUINode() override = default;
    void onExit() override;

    Start enterGame();
    Start eventEnterGame();
    void addEnterItem();
    zq::UIBase* createUIControl(const std::string& layout, const std::string& element, const std::string& button);
    void refreshBtnUI(CandyAndTargetID piece);
    virtual void close();

    zq::UIBase* panel() const { return panel_; }
    int levelId() const { return levelId_; }
    int levelKind() const { return levelKind_; }
    bool videoOffered() const { return videoOffered_; }
    bool tutorialPending() const { return tutorialPending_; }

protected:
    // What a panel of another form changes of the shared one: its layout, the number in its title, whether the
    // retry video is offered (with its statistics), the form whose closing drops a late video reward, and the
    // layout of its retry controls.
    virtual std::string panelLayout() const { return kLayouts[levelKind_]; }
    virtual int titleNumber() const { return levelId_; }
    virtual bool offerVideo();
    virtual const char* formName() const { return kControls; }
    virtual const char* controlsLayout() const { return kControls; }
    zq::UIBase* find(const std::string& name) const;

private:
    void initUI();
    void initVideo();
    void showNextPreview();
    void onVideoPressed();
    void onVideoReward();
    void startLevel();

    zq::UIBase* panel_ = nullptr;
    int levelId_ = 1;
    int levelKind_ = 0;
    bool tutorialPending_ = false;
    std::vector<eng::Node*> enterItemNodes_;
    int previewIndex_ = 0;
    bool firstCloseHint_ = true;
    bool videoOffered_ = false;
};
