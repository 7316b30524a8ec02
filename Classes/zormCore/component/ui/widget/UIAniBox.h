#pragma once
// The animation box (control type 0): an element that shows one editor animation, and the visual base of the
// button, the skill button and the check-box group.
//
// Its player comes from layout values 2 to 4: the UI animation (resolved to its file), the action, and a frame
// (-1 plays from the start; any other frame holds there). The player is drawn around its own origin, so the box moves
// it to the centre of its content for its anchor type. A box with no animation, or whose animation file is missing,
// is an empty element that still lays out and takes its actions.

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

namespace zq {

class UIAniBox : public UIBase {
public:
    virtual bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);

    AniPlayer* getAniPlayer() const { return player_.get(); }
    // Switches to another animation, making the player when the box has none yet.
    void setAnimationID(const AnimationID& id);
    // By UI animation id (as layouts name them) and action.
    void setAnimationIDByEditorAniID(int uiAnimation, int action);
    // Back to the layout's animation, action and frame.
    void reset();

    void setAnchorType(UIAnchorType type) override;
    void setContentSize(const eng::Size& size) override;
    void onFormReadyLogic() override;
    eng::ShaderState* getBaseGLProgramState() override;

protected:
    // The key of a layout animation: the file's animation class, action and frame rule.
    static AnimationID layoutAnimation(const std::string& file, int action, int frame);
    void showPlayer(AniPlayer* player);
    void placePlayer();

    eng::Weak<AniPlayer> player_;
    std::string layoutFile_;
    int layoutAction_ = 0;
    int layoutFrame_ = -1;
};

} // namespace zq
