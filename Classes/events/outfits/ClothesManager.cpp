/*
 * Reads one outfit row from the editor table and hands out its animations by scene, so that a UI
 * element can be dressed in them. `load` has to run first: it fills the outfit list and sizes the
 * unlock marks to match, and later index checks are made against these two lists. Wearing another
 * outfit or adding an unlock changes the members and then calls `save`, which copies them into the
 * feature fields and stores their keys.
 */
#include "Classes/events/outfits/ClothesManager.h"

#include "Classes/common/CommonTools.h"
#include "Classes/data/GameData.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"

#include <array>

namespace {

using Id = GameDataKeyId;

constexpr int kClothTable = 15;
constexpr int kIdColumn = 0, kNameColumn = 1, kSecondNameColumn = 2, kTextColumn = 13;
// The editor column of each animation, animation 0 first.
constexpr std::array<int, ClothesManager::kAnimations> kAnimationColumns = {14, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15};
// The animation each scene shows.
constexpr std::array<int, 4> kSceneAnimation = {2, 4, 5, 11};
constexpr int kPairValues = 2;

zq::AnimationID animationOf(const std::vector<int>& pair) {
    // A cell without exactly two values still yields an entry, (-1, -1), so the animations after
    // it keep their index.
    if (pair.size() != kPairValues)
        return zq::AnimationID(-1, -1);
    return zq::AnimationID(pair[0], pair[1]);
}

} // namespace

void ClothesManager::load() {
    clothes_.clear();
    readDataFromEditor();
    // Sized only after the read, so that outfit i and mark i belong together; an empty table
    // leaves both lists empty.
    unlocked_.assign(clothes_.size(), false);
    worn_ = 0;
    coupons_ = 0;
    third_ = 255;
}

void ClothesManager::readDataFromEditor() {
    const auto& editor = zq::EditorDataManager::getInstance();
    if (editor.getDataCountByType(kClothTable) < 1)
        return;
    constexpr int row = 0;
    ClothesInfo info;
    info.id = editor.getValue<int>(kClothTable, row, kIdColumn);
    info.name = editor.getString(kClothTable, row, kNameColumn);
    info.secondName = editor.getString(kClothTable, row, kSecondNameColumn);
    for (int column : kAnimationColumns)
        info.animations.push_back(animationOf(editor.getVector<int>(kClothTable, row, column)));
    info.text = editor.getString(kClothTable, row, kTextColumn);
    clothes_.push_back(std::move(info));
}

const zq::AnimationID* ClothesManager::sceneAnimation(ClothID cloth, ApplyClothSceneID scene) const {
    const int s = static_cast<int>(scene);
    if (cloth < 0)
        cloth = worn_;
    if (cloth < 0 || cloth >= static_cast<int>(clothes_.size()) || s < 0 ||
        s >= static_cast<int>(kSceneAnimation.size()))
        return nullptr;
    // For the worn outfit 0 and Revive (3) this is entry 11, read from column 15. The pointer
    // leads into `clothes_`, so it must not be kept across a `load`.
    return &clothes_[static_cast<std::size_t>(cloth)].animations[static_cast<std::size_t>(kSceneAnimation[s])];
}

void ClothesManager::changeClothAnimation(ApplyClothSceneID scene, zq::UIBase* element, ClothID cloth) {
    const zq::AnimationID* animation = sceneAnimation(cloth, scene);
    if (element == nullptr || animation == nullptr)
        return;
    zorm::CommonTools::getInstance().changeAnimation(element, *animation);
}

void ClothesManager::changeCloth(ClothID cloth) {
    if (cloth < 0 || cloth >= static_cast<int>(clothes_.size()))
        return;
    worn_ = cloth;
    save();
}

bool ClothesManager::isUnlocked(ClothID cloth) const {
    return cloth >= 0 && cloth < static_cast<int>(unlocked_.size()) && unlocked_[static_cast<std::size_t>(cloth)];
}

void ClothesManager::unlockCloth(ClothID cloth) {
    // A repeated unlock returns here, before the statistics call, so it is not reported twice.
    if (cloth < 0 || cloth >= static_cast<int>(unlocked_.size()) || unlocked_[static_cast<std::size_t>(cloth)])
        return;
    unlocked_[static_cast<std::size_t>(cloth)] = true;
    GameInfoStats::getInstance().statsUnlockCloth(cloth);
    save();
}

void ClothesManager::save() {
    std::string flags;
    // The comma follows each flag, the last one too: one unlocked outfit gives "true,", an empty
    // table an empty text.
    for (bool on : unlocked_)
        flags += on ? "true," : "false,";
    auto& s = GameData::getInstance().features();
    s.clothesUnlock = flags;
    s.currClothId = worn_;
    s.clothDiscountCoupon = coupons_;
    auto& data = GameData::getInstance();
    for (Id id : {Id::ClothesUnlock, Id::CurrClothID, Id::ClothDiscountCoupon})
        data.storeFeatureKey(id);
}
