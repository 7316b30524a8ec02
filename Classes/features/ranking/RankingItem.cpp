/*
 * Turns a board entry into a visible row. initNode drives it: the first call builds the panel from
 * a template and keeps it, and each later call reads the entry again and sets visibility, texts,
 * pictures and flag on that same panel. The helpers look elements up by name and skip a name the
 * panel lacks. Flag and photo sprites carry one shared tag under their holder, which is how a
 * refill finds the old picture. A photo that is not on disk yet is requested from RankBoards and
 * then looked for by a timer on the photo element.
 */
#include "Classes/features/ranking/RankingItem.h"

#include "Classes/common/CommonTools.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

#include "engine/action/Actions.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

#include <fmt/format.h>

namespace zorm {

namespace {

constexpr int kChampionIndex = 1;
// The entrance starts this far below the resting place and travels the same distance up, so both
// uses have to share one value.
constexpr float kEnterDrop = 1000.f;
constexpr float kEnterStep = 0.1f, kFadeSeconds = 0.1f, kMoveSeconds = 0.4f;
// Shares of kAvatarWidth: the champion's photo is 125 * 0.63 = 78.75 wide, the one of any other
// row 125 * 0.46 = 57.5.
constexpr float kChampionPhoto = 0.63f, kRowPhoto = 0.46f;
constexpr float kPhotoPollSeconds = 3.f;
constexpr const char* kPhotoPoll = "downloadimg";
constexpr int kRowsBackgroundMine = 4, kRowsOdd = 3, kRowsEven = 2;
constexpr int kChampionMine = 1, kChampionOther = 0;
constexpr int kSilverAction = 6, kBronzeAction = 7;
constexpr int kNicknameWidth = 18, kNicknameFont = 28, kNicknameThreshold = 16;

// Counts decimal digits without the sign. The count starts at 1, so 0 has one digit too; 120 is
// divided twice and gives 3.
int digits(int n) {
    int d = 1;
    for (n = std::abs(n); n >= 10; n /= 10)
        ++d;
    return d;
}

} // namespace

// The node is handed out autoreleased: the caller has to add it to a parent or retain it. It has
// no panel until initNode runs.
RankingItem* RankingItem::create() {
    auto* node = new RankingItem();
    node->init();
    node->autorelease();
    return node;
}

// Longer ranks get a smaller font, four points per digit: rank 7 gives 54, rank 42 gives 50 and
// rank 1500 gives 42.
int RankingItem::rankFontSize(int rank) {
    return 58 - 4 * digits(rank);
}

zq::UIBase* RankingItem::find(const std::string& name) const {
    return content_ ? content_->getChildByName(name) : nullptr;
}

void RankingItem::showUI(const std::string& name, bool visible) {
    if (auto* e = find(name))
        e->setVisible(visible);
}

void RankingItem::setLabel(const std::string& name, const std::string& value) {
    if (auto* label = dynamic_cast<zq::UILabelBase*>(find(name)))
        label->setString(value);
}

// Length is counted in bytes, so a UTF-8 name with multi-byte letters shrinks sooner than a Latin
// one. Each byte over the threshold takes one point off: with base 28 and threshold 16, 18 bytes
// give 26. The floor of 12 is reached at 32 bytes.
void RankingItem::setLabelSize(const std::string& name, const std::string& text, int baseSize, int threshold) {
    auto* label = dynamic_cast<zq::UILabelBase*>(find(name));
    if (!label)
        return;
    const int bytes = static_cast<int>(text.size());
    const int size = bytes <= threshold ? baseSize : baseSize + threshold - bytes;
    if (auto* base = label->getBaseLabel())
        base->setSystemFontSize(static_cast<float>(std::max(size, 12)));
    label->setString(text);
}

void RankingItem::changeAni(const std::string& name, int action) {
    if (auto* e = find(name))
        CommonTools::getInstance().changeAniAction(e, action, false);
}

void RankingItem::setAvatarAction(zq::UIBase* element, int action) {
    if (!element)
        return;
    zq::AniPlayer* player = CommonTools::getInstance().changeAniAction(element, action, false);
    // When the action change returns no player, the box's own player is scaled instead, so the
    // picture still fits the element. An element 80 wide gets 80 / 160 = 0.5.
    if (auto* box = dynamic_cast<zq::UIAniBox*>(element); !player && box)
        player = box->getAniPlayer();
    if (player)
        player->setScale(element->getContentSize().width / kAvatarArt);
}

void RankingItem::putFlag(zq::UIBase* holder, const std::string& countryCode) {
    if (!holder)
        return;
    auto& frames = eng::SpriteFrameCache::getInstance();
    std::string frame = fmt::format(kFlagFrame, countryCode.empty() ? kNoFlag : countryCode);
    // A country without a frame of its own falls back to the same flag as an empty code.
    if (!frames.getSpriteFrameByName(frame))
        frame = fmt::format(kFlagFrame, kNoFlag);
    auto* sprite = dynamic_cast<eng::Sprite*>(holder->getChildByTag(kPictureTag));
    // A refill swaps just the frame and keeps the sprite's place and scale. If even the fallback
    // frame is absent, the former flag stays.
    if (sprite) {
        if (auto* f = frames.getSpriteFrameByName(frame))
            sprite->setSpriteFrame(f);
        return;
    }
    sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite)
        return;
    sprite->setTag(kPictureTag);
    sprite->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
    const float scale = holder->getContentSize().width / std::max(1.f, sprite->getContentSize().width);
    sprite->setScale(scale);
    holder->addChild(sprite, 1);
}

// False means no picture was placed, and the caller decides what to show instead. A missing file
// leaves the holder untouched; a file that cannot be loaded leaves it empty, because the old
// picture is removed before the new one is created.
bool RankingItem::putPhoto(zq::UIBase* holder, const std::string& userId, float width) {
    const std::string path = RankBoards::getFBImagePath(userId);
    if (!holder || path.empty() || !eng::files::isFileExist(path))
        return false;
    holder->removeChildByTag(kPictureTag);
    auto* sprite = eng::Sprite::create(path);
    if (!sprite)
        return false;
    sprite->setTag(kPictureTag);
    sprite->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
    sprite->setScale(width / std::max(1.f, sprite->getContentSize().width));
    holder->addChild(sprite, 1);
    return true;
}

void RankingItem::changeCountry(const std::string& name, const std::string& countryCode) {
    putFlag(find(name), countryCode);
}

void RankingItem::showFBHeadIcon(const std::string& pictureUrl, const std::string& userId, const std::string& iconName,
                                 const std::string& photoName, float factor) {
    zq::UIBase* photo = find(photoName);
    const std::string path = RankBoards::getFBImagePath(userId);
    const bool exists = !path.empty() && eng::files::isFileExist(path);
    // Icon and photo exclude each other, and the file on disk decides which one shows.
    showUI(iconName, !exists);
    showUI(photoName, exists);
    if (!photo)
        return;
    const float width = kAvatarWidth * factor;
    if (exists) {
        // A file that is no picture shows the icon, as a missing one does.
        const bool drawn = putPhoto(photo, userId, width);
        showUI(iconName, !drawn);
        showUI(photoName, drawn);
        return;
    }
    // A row can be refilled for another user, whose holder must not keep the former photo while
    // the new one is loading.
    photo->removeChildByTag(kPictureTag);
    // An id that is no file name never gets a picture: the icon stays.
    if (path.empty())
        return;
    RankBoards::getInstance().downloadFBImage(pictureUrl, userId, true);
    // The earlier poll goes first, as its lambda may hold the user id of a former fill.
    photo->unschedule(kPhotoPoll);
    photo->schedule(
        [photo, userId, width](float) {
            // Looks for the file every three seconds and stops itself once the photo is placed.
            // The timer hangs on the photo element, the one node it touches.
            if (putPhoto(photo, userId, width))
                photo->unschedule(kPhotoPoll);
        },
        kPhotoPollSeconds, kPhotoPoll);
}

// Rows come in one after another: the wait is (index - 1) * 0.1 s, so index 1 starts at once and
// index 11 after a full second. Old actions are stopped first, which makes a call in the middle of
// a run start afresh.
void RankingItem::runCheckAction(int index) {
    if (!content_)
        return;
    content_->stopAllActions();
    if (index > kLastAnimatedIndex) {
        // Rows further down stand in place at once. Position and opacity are set here as well,
        // since a stopped entrance could have left the panel low and transparent.
        content_->setPosition(home_);
        content_->setOpacity(255);
        return;
    }
    content_->setPosition({home_.x, home_.y - kEnterDrop});
    content_->setOpacity(0);
    // The fade ends before the move begins. The final Place puts the panel exactly on home_,
    // whatever the relative move added up to.
    content_->runAction(eng::Sequence::create(
        eng::DelayTime::create(static_cast<float>(index - 1) * kEnterStep), eng::FadeIn::create(kFadeSeconds),
        eng::EaseOf<eng::EaseKind::ExponentialOut>::create(eng::MoveBy::create(kMoveSeconds, {0, kEnterDrop})),
        eng::Place::create(home_), nullptr));
}

// Ranks count from 1; index 0 of a board is the player's own entry. The template is picked on the
// first call alone, so a row first filled as index 1 can serve that index only, and the other rows
// serve ranks from 2 on.
void RankingItem::initNode(int index, RankType type) {
    auto& boards = RankBoards::getInstance();
    index_ = index;
    if (!content_) {
        content_ = zq::UIManager::getInstance().createUIControlByName(
            kForm, index == kChampionIndex ? kChampionTemplate : kRowTemplate, true);
        if (content_) {
            // The row stands by its centre, as the layout's elements do: its content sits in the middle of it.
            const eng::Size size = content_->getContentSize();
            setContentSize(size);
            setAnchorPoint({0.5f, 0.5f});
            home_ = {size.width / 2, size.height / 2};
            content_->setVisible(true);
            content_->setPosition(home_);
            content_->setCascadeOpacityEnabled(true);
            addChild(content_);
            runCheckAction(index);
        }
    }
    const RankingInfo* entry = boards.getRankInfo(static_cast<int>(type), index);
    // Without an entry the row hides and asks for more data; it takes another initNode call to
    // show it.
    if (!entry || !content_) {
        setVisible(false);
        boards.pullRankDynamic(type, index);
        return;
    }
    // On a first fill the entrance is already running; this call merely restarts it.
    if (_needRunAct)
        runCheckAction(index);
    setVisible(true);

    const RankingInfo* own = boards.getRankInfo(static_cast<int>(type), 0);
    const bool mine = own && own->userId == entry->userId;
    const bool champion = index == kChampionIndex;
    const bool medal = index == 2 || index == 3;
    // Exactly one of these four shows, by champion or not and own or not. The rank number shows
    // from rank 4 on, because ranks 2 and 3 have the medal.
    showUI("or39", champion && mine);
    showUI("or42", !champion && mine);
    showUI("or35", champion && !mine);
    showUI("or41", !champion && !mine);
    showUI("tb26", mine && !medal && !champion);
    showUI("tb25", !mine && !medal && !champion);
    showUI("or40", medal);
    // The owner's label set shows; the other one stays hidden.
    for (const char* name : {"tb17", "tb18", "tb19", "tb21", "tb22", "tb23"})
        showUI(name, mine);
    for (const char* name : {"tb9", "tb10", "tb11", "tb13", "tb14", "tb15"})
        showUI(name, !mine);

    const char* rankLabel = mine ? "tb26" : "tb25";
    if (auto* label = dynamic_cast<zq::UILabelBase*>(find(rankLabel))) {
        if (auto* base = label->getBaseLabel())
            base->setSystemFontSize(static_cast<float>(rankFontSize(index)));
        label->setString(std::to_string(index));
    }
    const std::string nick = DataServerManager::formatNickname(entry->nickname, kNicknameWidth);
    const std::string level = "Lv " + std::to_string(entry->level);
    const std::string stars = std::to_string(entry->stars);
    if (mine) {
        setLabelSize(champion ? "tb17" : "tb21", nick, kNicknameFont, kNicknameThreshold);
        setLabel(champion ? "tb18" : "tb22", level);
        setLabel(champion ? "tb19" : "tb23", stars);
    } else {
        setLabelSize(champion ? "tb9" : "tb13", nick, kNicknameFont, kNicknameThreshold);
        setLabel(champion ? "tb10" : "tb14", level);
        setLabel(champion ? "tb11" : "tb15", stars);
    }
    if (medal)
        changeAni("or40", index == 2 ? kSilverAction : kBronzeAction);
    if (champion) {
        setAvatarAction(find("or23"), entry->extraInfo.iconId);
        setAvatarAction(find("or52"), entry->extraInfo.frameId);
        showFBHeadIcon(entry->extraInfo.pictureUrl, entry->userId, "or23", "or60", kChampionPhoto);
        changeAni("or22", mine ? kChampionMine : kChampionOther);
        changeCountry("or26", entry->countryCode);
    } else {
        setAvatarAction(find("or30"), entry->extraInfo.iconId);
        setAvatarAction(find("or53"), entry->extraInfo.frameId);
        showFBHeadIcon(entry->extraInfo.pictureUrl, entry->userId, "or30", "or59", kRowPhoto);
        // The player's own row has its own background; the others alternate, so rank 4 gets action
        // 2 and rank 5 gets action 3.
        changeAni("or29", mine ? kRowsBackgroundMine : (index % 2 ? kRowsOdd : kRowsEven));
        changeCountry("or33", entry->countryCode);
    }
}

} // namespace zorm
