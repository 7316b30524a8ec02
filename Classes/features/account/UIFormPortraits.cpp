/*
 * Builds two lists of picker cells and keeps them in step with the avatar held by
 * DataServerManager. The cells hold no selection state: a tap changes the manager's current
 * portrait or frame and then runs a named refresh, in which every registered cell compares its own
 * id with the manager's. showIcons_ decides which list is visible, touchable and on top. The
 * builders are static and take the parent as an argument, so they work without an instance of this
 * form.
 */
#include "Classes/features/account/UIFormPortraits.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/net/DataServerManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIFlowLayoutPanel.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"

namespace zorm {

namespace {

constexpr int kShownZ = 1, kHiddenZ = -1;

DataServerManager& account() {
    return DataServerManager::getInstance();
}

// Signed in to the account, and this login finished: the account's own picture stands for the portrait.
bool sociallyLoggedIn() {
    return bridge::host().isLogin() && account().isLoginDone();
}

void showIn(zq::UIBase* root, const char* name, bool visible) {
    if (zq::UIBase* child = root ? root->getChildByName(name) : nullptr)
        child->setVisible(visible);
}

} // namespace

bool UIFormPortraits::init() {
    if (!UICustomBase::init())
        return false;
    if (sociallyLoggedIn()) {
        show(kAccountNote, true);
        // This must be set before changeListviewVisible runs at the end of init, because the flag
        // alone decides which list appears.
        showIcons_ = false;
        setBtnGroupEnable(kIconsTabGroup, false);
        setBtnGroupEnable(kFramesTabGroup, false);
    } else {
        show(kAccountNote, false);
        showBtn(kIconsTabGroup, showIcons_);
        showBtn(kFramesTabGroup, !showIcons_);
    }
    onTap(kIconsTabButton, [this] { selectTab(true); });
    onTap(kFramesTabButton, [this] { selectTab(false); });
    initListview();
    changeListviewVisible();
    return true;
}

void UIFormPortraits::setBtnGroupEnable(const char* name, bool on) {
    zq::UIBase* group = element(name);
    if (!group)
        return;
    group->setVisible(on);
    // Touch is set on each direct child that is a UIBase; other nodes and deeper descendants are
    // left as they were.
    for (eng::Node* child : group->getChildren())
        if (auto* element = dynamic_cast<zq::UIBase*>(child))
            element->setEnableUserTouch(on);
}

void UIFormPortraits::showBtn(const char* name, bool visible) {
    if (zq::UIBase* group = element(name)) {
        group->setVisible(visible);
        group->setLocalZOrder(visible ? kShownZ : kHiddenZ);
    }
}

void UIFormPortraits::selectTab(bool icons) {
    showIcons_ = icons;
    // The hidden group sits below the panel, so the shown one must come back above it.
    showBtn(kIconsTabGroup, icons);
    showBtn(kFramesTabGroup, !icons);
    changeListviewVisible();
}

zq::UIBase* UIFormPortraits::createPicker(zq::UIBase* parent) {
    zq::UIBase* picker = zq::UIManager::getInstance().createUIControlByName(kForm, kPicker, true);
    // Without a parent the picker is returned unattached and not placed, so the result can be
    // non-null and still not be in the scene.
    if (!picker || !parent)
        return picker;
    picker->setVisible(true);
    picker->setPosition(0, 0);
    parent->addChild(picker);
    return picker;
}

void UIFormPortraits::initListview() {
    pickerNode_ = createPicker(element(kPickerHolder));
    if (!pickerNode_)
        return;
    auto& ui = zq::UIManager::getInstance();
    std::vector<zq::UIBase*> icons;
    for (const auto& [id, free] : account().getIconTable())
        if (zq::UIBase* cell = registerHeadIcon(id))
            icons.push_back(cell);
    iconList_ = registerListview(kIconList, icons, pickerNode_);
    // Runs over the icon cells just built, so that their marks match the portrait being worn. The
    // frame cells do not exist yet and miss this pass.
    ui.callUIRefreshFunctionsWithName(kIconRefresh, false);
    std::vector<zq::UIBase*> frames;
    for (const auto& [id, free] : account().getFrameTable())
        if (id != kHiddenFrame)
            if (zq::UIBase* cell = registerHeadIconFrame(id, free))
                frames.push_back(cell);
    frameList_ = registerListview(kFrameList, frames, pickerNode_);
    ui.callUIRefreshFunctionsWithName(kFrameRefresh, false);
}

void UIFormPortraits::changeListviewVisible() {
    auto place = [](zq::UIListView* list, bool shown) {
        if (!list)
            return;
        list->setVisible(shown);
        list->setEnableUserTouch(shown);
        list->setLocalZOrder(shown ? kShownZ : kHiddenZ);
    };
    place(iconList_, showIcons_);
    place(frameList_, !showIcons_);
}

// Cuts the cells into rows in order, so 7 cells give rows starting at 0, 3 and 6 that hold 3, 3
// and 1. Returns null, with no cell placed, when the parent or the named list is not found.
zq::UIListView* UIFormPortraits::registerListview(const std::string& listName, const std::vector<zq::UIBase*>& cells,
                                                  zq::UIBase* parent) {
    auto* list = parent ? parent->getChildByName<zq::UIListView>(listName) : nullptr;
    if (!list)
        return nullptr;
    auto& ui = zq::UIManager::getInstance();
    for (std::size_t first = 0; first < cells.size(); first += kCellsPerRow) {
        auto* row = ui.createUIControlByNameTo<zq::UIFlowLayoutPanel>(kForm, kRow, true);
        // Rows already added stay in the list; the cells from this row on are not placed.
        if (!row)
            return list;
        row->setVisible(true);
        for (std::size_t i = first; i < cells.size() && i < first + kCellsPerRow; ++i)
            row->pushBack(cells[i]);
        list->pushBackCustomItem(row);
    }
    return list;
}

zq::UIBase* UIFormPortraits::registerHeadIcon(int iconId) {
    zq::UIBase* cell = zq::UIManager::getInstance().createUIControlByName(kForm, kIconCell, true);
    if (!cell)
        return nullptr;
    cell->setVisible(true);
    // The lambda captures only the cell and its id, with the cell itself passed as the
    // registration's target, so no form needs to exist for the refresh to work.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kIconRefresh, cell, [cell, iconId] {
        showIn(cell, kIconMark, account().getIconAndIconFrameInfo().currentIcon == iconId);
    });
    if (zq::UIBase* button = cell->getChildByName(kIconButton)) {
        CommonTools::getInstance().changeAniAction(button, iconId, false);
        button->setTouchEndCallback([iconId](zq::UIBase*) {
            if (account().getIconAndIconFrameInfo().currentIcon == iconId)
                return;
            account().setCurrentIcon(iconId);
            // One call serves both lists: the icon cells move their mark, and the frame cells
            // redraw the portrait inside the frame.
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kIconRefresh, true);
        });
    }
    return cell;
}

zq::UIBase* UIFormPortraits::registerHeadIconFrame(int frameId, bool defaultUnlocked) {
    zq::UIBase* cell = zq::UIManager::getInstance().createUIControlByName(kForm, kFrameCell, true);
    if (!cell)
        return nullptr;
    cell->setVisible(true);
    zq::UIBase* button = cell->getChildByName(kFrameButton);
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(
        kFrameRefresh, cell, [cell, button, frameId, defaultUnlocked] {
            const auto& avatar = account().getIconAndIconFrameInfo();
            // A frame counts as unlocked either by the table's flag or by being among the player's
            // own frame ids.
            const bool unlocked = defaultUnlocked || avatar.frameIds.contains(frameId);
            showIn(cell, kFrameMark, unlocked && avatar.currentFrame == frameId);
            showIn(cell, kFrameLock, !unlocked);
            // A locked frame stays touchable so that its tap can reach the explanation; only frame
            // 0 loses touch while locked.
            if (button)
                button->setEnableUserTouch(unlocked || frameId != 0);
        });
    // The frame is shown round the portrait being worn.
    if (zq::UIBase* portrait = cell->getChildByName(kFramePortrait)) {
        auto wear = [portrait] {
            CommonTools::getInstance().changeAniAction(portrait, account().getIconAndIconFrameInfo().currentIcon,
                                                       false);
        };
        // Called directly because initListview runs the icon refresh before it builds the frame
        // cells; without this the portrait would not be set until the next portrait change.
        wear();
        zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kIconRefresh, cell, wear);
    }
    if (!button)
        return cell;
    CommonTools::getInstance().changeAniAction(button, frameId, false);
    button->setEnableUserTouch(true);
    button->setTouchEndCallback([frameId](zq::UIBase*) {
        const auto& avatar = account().getIconAndIconFrameInfo();
        // This frame is checked against the player's frame ids alone, and a tap while it is locked
        // does nothing. Any other locked frame goes on to the hint.
        if (frameId == kEarnedPlainFrame) {
            if (!avatar.frameIds.contains(kEarnedPlainFrame))
                return;
        } else if (!account().isHeadIconFramesUnlock(frameId)) {
            explainLockedFrame(frameId);
            return;
        }
        if (avatar.currentFrame == frameId)
            return;
        account().setCurrentFrame(frameId);
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kFrameRefresh, true);
    });
    return cell;
}

// Picks the hint from the state of the battle pass first and the frame second. With the pass still
// locked, any frame gets kPassLockedTip. With it unlocked but not open, any frame gets
// kPassOtherTip. With it open, only frames 2 to 15 do, so frame 20 would show nothing.
void UIFormPortraits::explainLockedFrame(int frameId) {
    auto& pass = NewBattlePassManager::getInstance();
    const char* line = nullptr;
    if (!pass.isBattlePassUnlock())
        line = kPassLockedTip;
    else if (!pass.isBattlePassOpen() || (frameId >= kFirstPassFrame && frameId <= kLastPassFrame))
        line = kPassOtherTip;
    if (!line)
        return;
    auto& ui = zq::UIManager::getInstance();
    // The earlier tip is removed first, so repeated taps do not pile up tips or leave a different
    // line showing.
    ui.removePopUpFormByName(kPassTips);
    if (zq::UIBase* tip = ui.popUpFormByName(kPassTips, false))
        showIn(tip, line, true);
}

} // namespace zorm
