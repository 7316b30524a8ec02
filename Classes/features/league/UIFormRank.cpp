/*
 * Builds the league standings window from a copy of the round's data and keeps it current while it
 * is open. The copy is taken first, because the tier marks, the list and the rows all read it; the
 * own place, the names and the time left are asked from RankSystem when needed. The list calls
 * back for each row it fills, and that callback also decides whether the floating copy of the
 * player's row is shown. A repeating one-second timer rewrites the time left.
 */
#include "Classes/features/league/UIFormRank.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/StandbyOpener.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/features/league/LeagueMove.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "engine/core/Random.h"

#include <array>

namespace zorm {

namespace {
// The marks by league level 1-4, the tier texts by league type 1, 2, 4, and the target-league marks 4, 3, 2, 1.
constexpr std::array<const char*, 4> kLevelMarks = {"or27", "or26", "or25", "or4"};
constexpr std::array<std::pair<int, const char*>, 3> kTierTexts = {{{1, "tb3"}, {2, "tb12"}, {4, "tb13"}}};
constexpr std::array<const char*, 4> kTargetMarks = {"or17", "or16", "or15", "or14"};
// The index is the zero-based place. Marks and boxes are walked by one loop, so both arrays need
// the same length.
constexpr std::array<const char*, 3> kPlaceMarks = {"or13", "or22", "or23"};
constexpr std::array<const char*, 3> kPlaceBoxes = {"or30", "or31", "or32"};
constexpr const char* kOtherPlaceMark = "or24";

// The table gives an animation and an action. A list of another length or a negative animation
// leaves the element as the layout made it.
void setAnimation(zq::UIBase* element, const std::vector<int>& pair) {
    if (element && pair.size() == 2 && pair[0] >= 0)
        CommonTools::getInstance().changeAnimation(element, zq::AnimationID(pair[0], pair[1]));
}
} // namespace

int UIFormRank::avatarOf(const std::string& memberId) {
    long seed = 0;
    // Each character is weighted by twice its position, so the first one adds nothing. "ab1" gives
    // 0 * 97 + 2 * 98 + 4 * 49 = 392. The signed cast keeps the sum equal on platforms where plain
    // char is unsigned.
    for (std::size_t i = 0; i < memberId.size(); ++i)
        seed += static_cast<long>(2 * i) * static_cast<signed char>(memberId[i]);
    // A local generator leaves the shared one, which the name order also uses, undisturbed.
    eng::random::Rand48 local;
    local.seed(seed);
    return static_cast<int>(local.next() % kAvatars);
}

bool UIFormRank::init() {
    if (!UICustomBase::init())
        return false;
    initWithData();
    initWithRank();
    initWithUser();
    auto& league = RankSystem::getInstance();
    // The flag is cleared right after the event, so later openings do not report it again.
    if (league.isFirstOpenRank()) {
        bridge::host().trackEvent(kEvent, "action,enter_user");
        league.setFirstOpenRank(false);
    }
    onTap(kPlay, [this] {
        bridge::host().trackEvent(kEvent, "action,roundrobin_play_click");
        // Nothing after close() uses the window's own state.
        close();
        standby::open(LevelManager::getInstance().getUnlockLevelId(), standby::kMainLevel);
    });
    return true;
}

void UIFormRank::initWithData() {
    auto& league = RankSystem::getInstance();
    // This is a copy, so points that change in RankSystem while the window is open do not alter
    // the standings shown.
    info_ = league.getUserInfo();
    awards_ = league.getAwardNum();
    settings_ = info_.riseSetting;
}

void UIFormRank::initWithRank() {
    for (std::size_t i = 0; i < kLevelMarks.size(); ++i)
        show(kLevelMarks[i], info_.level == static_cast<int>(i) + 1);
    const auto* tiers = RunDataManager::getInstance().getRunData<RDRankData>(RunDataManager::RANK);
    // Types count from 1 and table rows from 0, so type 4 reads row 3. Without a row the tier's
    // name, animations and texts stay untouched.
    const RankData* row = tiers ? tiers->get(info_.type - 1) : nullptr;
    if (!row)
        return;
    setText(kTierName, row->name);
    setAnimation(element(kTierAnimation), row->anim2);
    setAnimation(element(kTierBadge), row->anim3);
    for (const auto& [type, name] : kTierTexts)
        setNodeVisible(element(name), row->text1, info_.type == type);
}

void UIFormRank::initWithUser() {
    startUpdateCntDown();
    auto* list = element<zq::UIListView>(kList);
    if (!list)
        return;
    // The two extra rows are the blank spacers. With 20 members there are 22 rows: 0 and 21 are
    // blank, and the member at place r, counted from 0, sits in row r + 1.
    const int rows = static_cast<int>(info_.data.size()) + 2;
    auto& ui = zq::UIManager::getInstance();
    list->setUseItemPoolMode(
        true, false, kPooledRows, rows,
        [] { return zq::UIManager::getInstance().createUIControlByName(kForm, kRowTemplate); },
        [this](eng::Node* node, int index) { refreshRow(node, index); });
    // The own row's copy, over the list, hidden until the own row scrolls out of view.
    own_ = ui.createUIControlByName(kForm, kRowTemplate);
    // The copy is added to the list's parent, one step above the list, so it covers the rows and
    // does not scroll with them.
    if (own_ && list->getParent()) {
        const eng::Rect top = ui.getBlockRect(kForm, kTopSpacer);
        const float rowHeight = own_->getContentSize().height;
        // Distance from the list's centre to the copy's centre, leaving out the top spacer. A list
        // 800 high with rows of 100 and a spacer of 20 gives 400 - 50 - 20 = 330.
        ownOffset_ = list->getContentSize().height / 2 - rowHeight / 2 - top.size.height;
        own_->setVisible(false);
        list->getParent()->addChild(own_, list->getLocalZOrder() + 1);
        initItemByRanking(own_, RankSystem::getInstance().getSelfRank());
    }
}

void UIFormRank::refreshRow(eng::Node* node, int index) {
    auto* row = dynamic_cast<zq::UIBase*>(node);
    if (!row)
        return;
    const bool spacer = index == 0 || index > static_cast<int>(info_.data.size());
    // Rows are recycled, so a node that served as a spacer has to be made visible again.
    row->setVisible(!spacer);
    if (spacer)
        return;
    initItemByRanking(row, index - 1);
    // The list fills a row as it scrolls, which makes this the moment to check whether the own row
    // is still there.
    placeOwnRow(index);
}

void UIFormRank::placeOwnRow(int filledRow) {
    auto* list = element<zq::UIListView>(kList);
    if (!own_ || !list)
        return;
    const int rank = RankSystem::getInstance().getSelfRank();
    // The own row has list index rank + 1. If the own place lies above the row just filled, the
    // row before it is tested instead. With rank 4, filling row 3 tests index 5, and filling row 9
    // tests index 4.
    const int ownIndex = rank >= filledRow - 1 ? rank + 1 : rank;
    if (list->getItemByIndexInPoolMode(ownIndex)) {
        own_->setVisible(false);
        return;
    }
    const eng::Vec2 centre = list->getPosition();
    const bool above = rank < filledRow - 1;
    own_->setPosition(centre + eng::Vec2(0, above ? ownOffset_ : -ownOffset_));
    // The copy is filled again each time it is shown.
    initItemByRanking(own_, rank);
    own_->setVisible(true);
}

// Fills both the pooled rows and the floating copy. A pooled row may still carry another member's
// marks, so they are switched off as well as on. A rank outside the group leaves the row
// unchanged.
void UIFormRank::initItemByRanking(zq::UIBase* row, int rank) {
    if (!row || rank < 0 || rank >= static_cast<int>(info_.data.size()))
        return;
    auto child = [row](const char* name) { return row->findChildByName(kForm, name); };
    auto showChild = [&child](const char* name, bool on) {
        if (zq::UIBase* e = child(name))
            e->setVisible(on);
    };
    const RankInfo& member = info_.data[static_cast<std::size_t>(rank)];
    const bool own = RankSystem::isSelf(member.uid);
    showChild("or8", own);
    showChild("or9", !own);
    const auto* tiers = RunDataManager::getInstance().getRunData<RDRankData>(RunDataManager::RANK);
    if (const RankData* tier = tiers ? tiers->get(info_.type - 1) : nullptr) {
        showChild("or18", true);
        setAnimation(child("or18"), tier->anim4);
    }
    for (std::size_t i = 0; i < kPlaceMarks.size(); ++i) {
        showChild(kPlaceMarks[i], rank == static_cast<int>(i));
        showChild(kPlaceBoxes[i], rank == static_cast<int>(i));
    }
    // The first three places have marks of their own. With 10 awarded places, the ranks 3 to 9 get
    // this one.
    showChild(kOtherPlaceMark, rank >= 3 && rank < awards_);
    const league::Move move = league::moveOf(info_.level, rank, settings_);
    showChild("or10", move.up);
    showChild("or12", move.down);
    // The league the place leads to. From league 2, a promotion gives 3 and shows "or15", while
    // keeping the place gives 2 and shows "or16".
    const int target = info_.level + (move.up ? 1 : 0) - (move.down ? 1 : 0);
    for (std::size_t i = 0; i < kTargetMarks.size(); ++i)
        showChild(kTargetMarks[i], target == static_cast<int>(i) + 1);
    auto& league = RankSystem::getInstance();
    const std::string name = own ? std::string(RankSystem::kPlayerName) : league.getUserNameByID(member.uid);
    // The row has one set of labels for the player and one for the others, and just one set is
    // visible. Places are shown counting from 1.
    setNodeVisible(child("tb5"), rank + 1, own);
    setNodeVisible(child("tb6"), name, own);
    setNodeVisible(child("tb7"), member.count, own);
    setNodeVisible(child("tb11"), rank + 1, !own);
    setNodeVisible(child("tb9"), name, !own);
    setNodeVisible(child("tb10"), member.count, !own);
    if (zq::UIBase* avatar = child("or44")) {
        auto& tools = CommonTools::getInstance();
        // Other members' avatars are worked out from their ids, so each looks the same whenever
        // its row is filled again.
        tools.changeAniAction(avatar, own ? tools.avatar().icon : avatarOf(member.uid), false);
        avatar->setScale(kAvatarScale);
    }
}

void UIFormRank::startUpdateCntDown() {
    setText(kTimeLeft, RankSystem::getInstance().getCntDown());
    // The text above is set on every call, but a second timer is never started.
    if (isScheduled(kTimer))
        return;
    schedule(
        [this](float) {
            // Once the round is finished the text stays as it is; getRemainingTime() itself would
            // run on below zero.
            if (!RankSystem::getInstance().isLeagueFinish())
                setText(kTimeLeft, RankSystem::getInstance().getCntDown());
        },
        1.0f, kTimer);
}

void UIFormRank::setNodeVisible(zq::UIBase* label, const std::string& value, bool flag) {
    if (!label)
        return;
    // A hidden label keeps its old text, and an element that is not a label is just shown or
    // hidden.
    if (flag)
        if (auto* text = dynamic_cast<zq::UILabelBase*>(label))
            text->setString(value);
    label->setVisible(flag);
}

void UIFormRank::setNodeVisible(zq::UIBase* label, int value, bool flag) {
    setNodeVisible(label, std::to_string(value), flag);
}

} // namespace zorm
