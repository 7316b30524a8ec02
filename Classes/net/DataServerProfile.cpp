// The account service's profile: the avatar tables from the editor data, the stored profile fields, the avatar
// frames that rewards unlock, the extra-info text and the share reward.

#include "Classes/net/DataServerManager.h"
#include "Classes/net/ExtraInfo.h"
#include "Classes/net/Network.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/ItemType.h"
#include "Classes/data/Tools.h"
#include "Classes/zormCore/component/animation/AnimationData.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/Store.h"

#include <cstdlib>

namespace zorm {

namespace {

// The number of actions in these two animations sets the size of the avatar tables, so adding an
// action adds an id at the end.
constexpr const char* kIconAnimation = "portraits";
constexpr const char* kFrameAnimation = "frame";
constexpr int kAvatarTable = 28;
constexpr int kAvatarRow = 0;
enum AvatarColumn : int { kLockedIcons = 0, kLockedFrames = 1, kThirdIds = 2 };

constexpr const char* kKeyShareTime = "LastShareTimestamp";
constexpr const char* kKeyNickname = "NickName";
constexpr const char* kKeyFBGift = "HasFBgift";
constexpr const char* kKeyNormalVIPGift = "HasFirstBuyNormalVIPGift";
constexpr const char* kKeyLifeLongVIPGift = "HasFirstBuyLifeLongVIPGift";
constexpr const char* kKeyIcons = "UnlockIconIDs";
constexpr const char* kKeyFrames = "UnlockIconFrameIDs";
constexpr const char* kKeyIcon = "NowCheckedIconID";
constexpr const char* kKeyFrame = "NowCheckedIconFrameID";
// Lies outside the icon ids, which start at 0, so a stored icon 0 still counts as a choice and is
// not drawn again.
constexpr int kIconNeverChosen = -1;
constexpr int kFrameDefault = 0;

eng::KeyValueStore& store() {
    return eng::KeyValueStore::getInstance();
}

// A missing animation counts as 0 actions, which leaves its avatar table empty instead of failing
// the load.
int actionCount(const char* animation) {
    auto data = zq::EditorDataManager::getInstance().getAnimationDataBy(animation);
    return data ? data->getActionCount() : 0;
}

int32_t nowSeconds() {
    return static_cast<int32_t>(eng::clock::nowSeconds());
}

} // namespace

// The set drops duplicates and sorts, so "7,3,3," becomes {3, 7}.
std::set<int32_t> DataServerManager::parseIconAndIconFrameInfo(const std::string& text) {
    std::set<int32_t> ids;
    for (const auto& piece : Tools::split(text, ","))
        ids.insert(static_cast<int32_t>(std::atoi(piece.c_str())));
    return ids;
}

// The inverse of the parser: {3, 7} gives "3,7,", and the empty piece after the last comma is
// skipped when it is read back. An empty set gives an empty text.
std::string DataServerManager::buildIconAndIconFrameInfoString(const std::set<int32_t>& ids) {
    std::string text;
    for (int32_t id : ids)
        text += std::to_string(id) + ",";
    return text;
}

// With count 4 and locked "1,3" the table is 0 true, 1 false, 2 true, 3 false. A locked id outside
// the range gets no entry, and a count of 0 gives an empty table.
std::map<int32_t, bool> DataServerManager::avatarTable(int count, const std::string& locked) {
    const auto lockedIds = parseIconAndIconFrameInfo(locked);
    std::map<int32_t, bool> table;
    for (int32_t id = 0; id < count; ++id)
        table[id] = !lockedIds.contains(id);
    return table;
}

void DataServerManager::readFromEditor() {
    const auto& editor = zq::EditorDataManager::getInstance();
    iconTable_ = avatarTable(actionCount(kIconAnimation), editor.getString(kAvatarTable, kAvatarRow, kLockedIcons));
    frameTable_ = avatarTable(actionCount(kFrameAnimation), editor.getString(kAvatarTable, kAvatarRow, kLockedFrames));
    thirdIds_ = parseIconAndIconFrameInfo(editor.getString(kAvatarTable, kAvatarRow, kThirdIds));
}

// The editor tables must be read before the icon is chosen, because the draw takes its range from
// the size of the icon table.
void DataServerManager::loadProfile() {
    lastShareTime_ = store().getIntegerForKey(kKeyShareTime, 0);
    readFromEditor();
    localRecord_.nickname = randNickName();
    localRecord_.hasFBGift = store().getBoolForKey(kKeyFBGift, false);
    localRecord_.hasFirstBuyNormalVIPGift = store().getBoolForKey(kKeyNormalVIPGift, false);
    localRecord_.hasFirstBuyLifeLongVIPGift = store().getBoolForKey(kKeyLifeLongVIPGift, false);
    auto& avatar = localRecord_.iconInfo;
    avatar.iconIds = parseIconAndIconFrameInfo(store().getStringForKey(kKeyIcons));
    avatar.frameIds = parseIconAndIconFrameInfo(store().getStringForKey(kKeyFrames));
    avatar.currentIcon = store().getIntegerForKey(kKeyIcon, kIconNeverChosen);
    if (avatar.currentIcon == kIconNeverChosen) {
        // Icon 0 is the plain one every newcomer would share; a first icon is drawn from the others. With fewer than
        // two icons there is nothing to draw from, and the player starts with icon 0.
        const long others = static_cast<long>(iconTable_.size()) - 1;
        // With 12 icons, `others` is 11, the remainder runs from 0 to 10 and the icon from 1 to
        // 11.
        avatar.currentIcon = others > 0 ? static_cast<int32_t>(eng::random::lrand48() % others + 1) : 0;
        // Stored at once, so the next start finds a choice. This also holds for the fallback icon
        // 0, which is not drawn again if the table grows later.
        store().setIntegerForKey(kKeyIcon, avatar.currentIcon);
    }
    avatar.currentFrame = store().getIntegerForKey(kKeyFrame, kFrameDefault);
}

// Writes every field from memory, whichever one changed. The profile must therefore be loaded
// before any setter that ends here runs, or the stored values are replaced by what the members
// hold at that moment.
void DataServerManager::save() {
    store().setIntegerForKey("RecordDays", recordDay_);
    store().setIntegerForKey("LastRank", lastRank_);
    store().setIntegerForKey(kKeyShareTime, lastShareTime_);
    store().setStringForKey(kKeyNickname, localRecord_.nickname);
    store().setBoolForKey(kKeyFBGift, localRecord_.hasFBGift);
    store().setBoolForKey(kKeyNormalVIPGift, localRecord_.hasFirstBuyNormalVIPGift);
    store().setBoolForKey(kKeyLifeLongVIPGift, localRecord_.hasFirstBuyLifeLongVIPGift);
    const auto& avatar = localRecord_.iconInfo;
    store().setStringForKey(kKeyIcons, buildIconAndIconFrameInfoString(avatar.iconIds));
    store().setStringForKey(kKeyFrames, buildIconAndIconFrameInfoString(avatar.frameIds));
    store().setIntegerForKey(kKeyIcon, avatar.currentIcon);
    store().setIntegerForKey(kKeyFrame, avatar.currentFrame);
}

// Only returns and stores the name; the caller puts it in the local record. Storing it keeps a
// drawn name the same at later starts. The test for an empty list also keeps the remainder from
// dividing by zero.
std::string DataServerManager::randNickName() {
    std::string name = store().getStringForKey(kKeyNickname);
    if (name.empty()) {
        const auto names = getRandNameVec();
        name = names.empty() ? "Player" + Network::getInstance().getAppConfig().userId
                             : names[static_cast<std::size_t>(eng::random::lrand48()) % names.size()];
    }
    store().setStringForKey(kKeyNickname, name);
    return name;
}

// A frame is open either because the editor table marks it free or because it was earned. An id
// outside the table is open only if earned.
bool DataServerManager::isHeadIconFramesUnlock(int32_t frameId) const {
    auto it = frameTable_.find(frameId);
    return (it != frameTable_.end() && it->second) || localRecord_.iconInfo.frameIds.contains(frameId);
}

// The insert looks at the earned set alone, so granting the same frame twice writes nothing the
// second time.
void DataServerManager::setHeadIconFramesUnlock(int32_t frameId) {
    if (localRecord_.iconInfo.frameIds.insert(frameId).second)
        save();
}

void DataServerManager::setCurrentIcon(int32_t iconId) {
    localRecord_.iconInfo.currentIcon = iconId;
    save();
}

// The id is taken as given, without asking `isHeadIconFramesUnlock`; the same goes for the icon
// setter.
void DataServerManager::setCurrentFrame(int32_t frameId) {
    localRecord_.iconInfo.currentFrame = frameId;
    save();
}

void DataServerManager::setLocalNickname(const std::string& nickname) {
    localRecord_.nickname = nickname;
    save();
}

// Built anew at each call, so it reflects the latest icon, frame and social picture address.
std::string DataServerManager::buildExtraInfoString() const {
    return extraInfoText(localRecord_.iconInfo.currentIcon, localRecord_.iconInfo.currentFrame, ownInfo_.pictureUrl);
}

// The comparison is strict: 600 seconds after the last share the answer is still no, at 601 it is
// yes. The login is not tested here but in `shareCallback`.
bool DataServerManager::isCanShare() const {
    return nowSeconds() - lastShareTime_ > kShareWaitSeconds;
}

// A refused share returns before the time is touched, so repeated attempts do not lengthen the
// wait. A paid one stores just its own key, without writing the whole profile.
void DataServerManager::shareCallback() {
    if (!bridge::host().isLogin() || !isCanShare())
        return;
    GameData::getInstance().setHaving(ItemType_Power, 1, false);
    lastShareTime_ = nowSeconds();
    store().setIntegerForKey(kKeyShareTime, lastShareTime_);
}

} // namespace zorm
