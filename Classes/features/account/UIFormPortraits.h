#pragma once
// "portraits", the avatar picker: one tab lists the portraits, the other the frames, three to a row. A tap wears a
// portrait, or a frame that is unlocked; a locked frame says how it is won instead (the battle pass's hint). A player
// signed in to an account shows the account's picture, so only the frames are offered and the tabs are hidden.
//
// The lists are built from the holder "or28" of this layout, which the registration form ("register") builds too
// for its portrait list: the cell and list builders are shared, and each cell keeps its selection mark current
// through the refreshes "HeadIconCallback" and "HeadIconFrameCallback".

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <string>
#include <vector>

namespace zq {
class UIListView;
}

namespace zorm {

class UIFormPortraits : public zq::CreateSimpleT<UIFormPortraits, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "portraits";
    static constexpr const char* kAccountNote = "or24";
    static constexpr const char* kIconsTabGroup = "or5";
    static constexpr const char* kFramesTabGroup = "or6";
    static constexpr const char* kIconsTabButton = "bt5";
    static constexpr const char* kFramesTabButton = "bt3";
    static constexpr const char* kPickerHolder = "or26";
    static constexpr const char* kPicker = "or28";
    static constexpr const char* kIconList = "tb1";
    static constexpr const char* kFrameList = "tb2";
    static constexpr const char* kRow = "or4";
    static constexpr const char* kIconCell = "or9";
    static constexpr const char* kIconButton = "or8";
    static constexpr const char* kIconMark = "or10";
    static constexpr const char* kFrameCell = "or11";
    static constexpr const char* kFramePortrait = "or12";
    static constexpr const char* kFrameButton = "or13";
    static constexpr const char* kFrameLock = "or14";
    static constexpr const char* kFrameMark = "or15";
    static constexpr const char* kIconRefresh = "HeadIconCallback";
    static constexpr const char* kFrameRefresh = "HeadIconFrameCallback";
    static constexpr const char* kPassTips = "pass_tips";
    static constexpr const char* kPassLockedTip = "tb3";
    static constexpr const char* kPassOtherTip = "tb4";
    static constexpr int kCellsPerRow = 3;
    // Frame 4 is a reward of its own and never offered; frame 1 is worn only once unlocked.
    static constexpr int kHiddenFrame = 4;
    static constexpr int kEarnedPlainFrame = 1;
    static constexpr int kFirstPassFrame = 2, kLastPassFrame = 15;

    bool init() override;

    // The picker holder built anew, placed into `parent`.
    static zq::UIBase* createPicker(zq::UIBase* parent);
    static zq::UIBase* registerHeadIcon(int iconId);
    static zq::UIBase* registerHeadIconFrame(int frameId, bool defaultUnlocked);
    // Rows of three cells, appended to the list `listName` found in `parent`.
    static zq::UIListView* registerListview(const std::string& listName, const std::vector<zq::UIBase*>& cells,
                                            zq::UIBase* parent);
    // A tap on a locked frame: the battle pass hint that tells how it is won, or nothing.
    static void explainLockedFrame(int frameId);

    bool isShowingIcons() const { return showIcons_; }
    zq::UIListView* iconList() const { return iconList_; }
    zq::UIListView* frameList() const { return frameList_; }

private:
    void setBtnGroupEnable(const char* name, bool on);
    void showBtn(const char* name, bool visible);
    void selectTab(bool icons);
    void initListview();
    void changeListviewVisible();

    bool showIcons_ = true;
    zq::UIListView* iconList_ = nullptr;
    zq::UIListView* frameList_ = nullptr;
    zq::UIBase* pickerNode_ = nullptr;
};

} // namespace zorm
