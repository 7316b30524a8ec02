#pragma once
// Outfits of the player's character. An outfit decides which editor animation the character plays in a few places
// of the game; the revive offers dress their character in the worn outfit's scene-3 animation. Only the first row
// of the outfit table is read, and outfits are neither won nor chosen in the running game: the worn outfit is the
// first after every start, and the stored choice and unlocks are written but never read back.

#include "Classes/zormCore/component/animation/AnimationID.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zq {
class UIBase;
}

class ClothesManager : public zq::SingletonT<ClothesManager> {
    friend class zq::SingletonT<ClothesManager>;

public:
    using ClothID = int8_t;
    // Where a character is shown.
    enum class ApplyClothSceneID : int { Map = 0, Scene1 = 1, Scene2 = 2, Revive = 3 };
    static constexpr int kAnimations = 12;

    struct ClothesInfo {
        int id = 0;
        std::string name;
        std::string secondName;
        // Animation 0 is column 14, 1 to 10 columns 3 to 12, 11 column 15.
        std::vector<zq::AnimationID> animations;
        std::string text;
    };

    // Empties the table and reads the first outfit row.
    void load();
    void readDataFromEditor();
    // Dresses the element in the outfit's animation of the scene; a negative outfit means the worn one. Nothing
    // for an outfit outside the table, no element or an unknown scene.
    void changeClothAnimation(ApplyClothSceneID scene, zq::UIBase* element, ClothID cloth = -1);
    // Wears an outfit of the table and saves; nothing for any other index.
    void changeCloth(ClothID cloth);
    // Marks an outfit unlocked; a new unlock is reported and saved.
    void unlockCloth(ClothID cloth);
    bool isUnlocked(ClothID cloth) const;
    void save();

    const std::vector<ClothesInfo>& clothes() const { return clothes_; }
    ClothID worn() const { return worn_; }
    // The animation a scene uses, or null.
    const zq::AnimationID* sceneAnimation(ClothID cloth, ApplyClothSceneID scene) const;

private:
    ClothesManager() = default;

    std::vector<ClothesInfo> clothes_;
    std::vector<bool> unlocked_;
    ClothID worn_ = 0;
    uint8_t coupons_ = 0;
    uint8_t third_ = 255;
};
