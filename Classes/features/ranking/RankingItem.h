#pragma once
// One row of the leaderboard: the champion's row (index 1, template "or21") or any other rank (template "or28"),
// filled from the board's entry of that index. The row shows the owner's label set only (the player's own or another
// player's), the medal for ranks 2 and 3, the avatar icon and frame or the downloaded photo, and the country flag.
// A row whose entry is not fetched yet hides and asks the boards for the next page.

#include "Classes/features/ranking/RankBoards.h"

#include "Classes/zormCore/component/ui/UIBase.h"

#include "engine/scene/Node.h"

#include <string>

namespace zorm {

class RankingItem : public eng::Node {
public:
    static constexpr const char* kForm = "ranking";
    static constexpr const char* kChampionTemplate = "or21";
    static constexpr const char* kRowTemplate = "or28";
    static constexpr int kPictureTag = 10001;
    static constexpr int kLastAnimatedIndex = 11;
    static constexpr float kAvatarWidth = 125.f;
    static constexpr const char* kFlagFrame = "flag/{}@2x.png";
    static constexpr const char* kNoFlag = "WW";

    // A fill replays the entrance animation while set (a signed-in refresh of the list).
    static inline bool _needRunAct = false;

    static RankingItem* create();
    void initNode(int index, RankType type);
    void runCheckAction(int index);
    int shownIndex() const { return index_; }
    zq::UIBase* content() const { return content_; }

    void showUI(const std::string& name, bool visible);
    void setLabel(const std::string& name, const std::string& value);
    void setLabelSize(const std::string& name, const std::string& text, int baseSize, int threshold);
    void changeAni(const std::string& name, int action);
    void showFBHeadIcon(const std::string& pictureUrl, const std::string& userId, const std::string& iconName,
                        const std::string& photoName, float factor);
    void changeCountry(const std::string& name, const std::string& countryCode);

    // Shared by the own row of the form: the flag sprite and the photo of a user on an element.
    static void putFlag(zq::UIBase* holder, const std::string& countryCode);
    static bool putPhoto(zq::UIBase* holder, const std::string& userId, float width);
    static int rankFontSize(int rank);
    // Sets a portrait's or a frame's action and scales its picture to the element's width.
    static void setAvatarAction(zq::UIBase* element, int action);
    static constexpr float kAvatarArt = 160.f;

private:
    zq::UIBase* find(const std::string& name) const;

    zq::UIBase* content_ = nullptr;
    eng::Vec2 home_;
    int index_ = -1;
};

} // namespace zorm
